// ETEffect_4_14_0_crossBlur: the cross smear of the down-scaled, possibly glowing source.
//   pass 0: at the texel of _InputTex under v_uv: H = the smear of _InputTex along x with the strength
//   _IntensityHorizontal, V = along y with _IntensityVertical (cross_blur.glsl: the mean of 17
//   texels over +-s 0.25 n texels, n the side on that axis); out = (H + V) / 2 (straight RGBA).
#property _InputTex texture black
#property _IntensityHorizontal float 0
#property _IntensityVertical float 0
#property _Intensity float 0.2
#property _Threshold float 0.4
#property _Radius float 50
#property _Speed float 1
#property _Phase float 0
#property _Mode int 1
#pass 0 name=Cross blend=off
#include "cross_blur.glsl"
void main() {
    vec4 h = orvikCrossSmear(_InputTex, v_uv, ivec2(1, 0), _IntensityHorizontal);
    vec4 v = orvikCrossSmear(_InputTex, v_uv, ivec2(0, 1), _IntensityVertical);
    fragColor = 0.5 * (h + v);
}
