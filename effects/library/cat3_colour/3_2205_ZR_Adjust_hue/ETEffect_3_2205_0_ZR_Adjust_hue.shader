// ETEffect_3_2205_0_ZR_Adjust_hue: Hue through the 64-level lookup _InputTexLut (layout and trilinear read in
// lut64.glsl), which holds the hue-shifted look at amount +1. With c the input colour and a = _Intensity
// clamped to -1..1:
//   out.rgb = clamp(c + a (lut(c) - c), 0, 1),   out.a = the input's alpha,
// so amount 0 or the identity lookup leave the input as it is; without a usable lookup the input
// is copied. Colours are straight (not premultiplied).
#property _InputTex texture black
#property _InputTexLut texture black
#property _Intensity float 0
#pass 0 blend=off
#include "lut64.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    fragColor = vec4(orvikLut64Adjust(_InputTexLut, _InputTexLut_TexelSize, src.rgb, _Intensity), src.a);
}
