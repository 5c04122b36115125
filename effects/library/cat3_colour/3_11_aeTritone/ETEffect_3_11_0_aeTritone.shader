// ETEffect_3_11_0_aeTritone: the Rec. 601 luma l picks a tone between _Shadow (l = 0), _Midtone
// (l = 0.5) and _Highlight (l = 1), linear in each half; _Opacity (原图混合) mixes the layer's own
// colour back in; the layer's alpha is kept.
#property _InputTex texture black
#property _Highlight color 1 1 1 1
#property _Midtone color 1 1 1 1
#property _Shadow color 1 1 1 1
#property _Opacity float 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float l = orvikLuma601(s.rgb);
    vec3 tone = l < 0.5 ? mix(_Shadow.rgb, _Midtone.rgb, 2.0 * l) : mix(_Midtone.rgb, _Highlight.rgb, 2.0 * l - 1.0);
    fragColor = vec4(mix(tone, s.rgb, clamp(_Opacity, 0.0, 1.0)), s.a);
}
