// Inverted luminance mask: k is one minus the mask's luminance (Rec. 601 weights) times its alpha.
// The mask shape is _InputTexTop, the content _InputTexBottom; the content keeps its colour and its
// alpha is scaled by mix(1, k, _Opacity) with k the mask value in [0, 1].
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 mask = texture(_InputTexTop, v_uv);
    vec4 content = texture(_InputTexBottom, v_uv);
    float k = clamp(1.0 - orvikLuma601(mask.rgb) * mask.a, 0.0, 1.0);
    fragColor = vec4(content.rgb, content.a * mix(1.0, k, clamp(_Opacity, 0.0, 1.0)));
}
