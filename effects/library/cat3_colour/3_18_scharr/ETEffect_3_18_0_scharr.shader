// ETEffect_3_18_0_scharr: the Scharr edge map of _InputTex (lib/scharr.glsl), grey and opaque:
// the alpha-weighted luma's gradient with threshold, brightness, contrast, edge sharpness and
// inversion.
#property _InputTex texture black
#property _Threshold float 0.25
#property _Brightness float 1
#property _Contrast float 1
#property _EdgeShape float 0.75
#property _Invert int 0
#pass 0 blend=off
#include "lib/scharr.glsl"
void main() {
    float g = orvikScharrMagnitude(_InputTex, v_uv, _InputTex_TexelSize.xy, false);
    fragColor = vec4(vec3(orvikScharrEdge(g, _Threshold, _Brightness, _Contrast, _EdgeShape, _Invert)), 1.0);
}
