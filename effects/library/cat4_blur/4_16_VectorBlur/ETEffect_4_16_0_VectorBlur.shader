// Also the passes of 4_16_1 (shader variants of this file).
// ETEffect_4_16_0_VectorBlur: _InputTexMask is the layer blurred by the dual Kawase child.
// Blur of _InputTex along directions from a map (vector_blur.glsl documents the math).
// Guide m: the map value of _InputTexMask by _Channel (0 luma, 1 hue, 2 saturation, 3..6 r g b a).
// Direction d = normalize(grad m) (central difference over k = 1 + _SmoothIntensity +
// (_Feather - 4) / 4 texels: the feather widens the reach of the map), turned by
// _Rotation degrees; length L = _Amount / 1920 x max(output w, h) pixels, step 1 pixel, n = floor(|L|).
//   pass 0 natural: tent-weighted sum over i = -n..n of c(uv + i d) / (n + 1)^2
//   pass 1 linear:  mean over i = 0..n of c(uv + i sign(L) d)
// A flat map (|grad m| < 1e-5) leaves the pixel as it is.
#property _InputTex texture black
#property _InputTexMask texture black
#property _Type int 0
#property _Amount float 0
#property _Rotation float 0
#property _SmoothIntensity float 1
#property _Channel int 0
#property _Feather float 4
#pass 0 name=Natural blend=off
#include "vector_blur.glsl"
void main() {
    fragColor = orvikVectorBlurPass(_InputTex, _InputTex_TexelSize.xy, _InputTexMask, _InputTexMask_TexelSize.xy, v_uv,
                                    _Channel, _SmoothIntensity + (_Feather - 4.0) * 0.25, _Rotation,
                                    orvikVectorLength(_Amount, _ScreenParams.xy), 1.0, 0);
}
#pass 1 name=Linear blend=off
#include "vector_blur.glsl"
void main() {
    fragColor = orvikVectorBlurPass(_InputTex, _InputTex_TexelSize.xy, _InputTexMask, _InputTexMask_TexelSize.xy, v_uv,
                                    _Channel, _SmoothIntensity + (_Feather - 4.0) * 0.25, _Rotation,
                                    orvikVectorLength(_Amount, _ScreenParams.xy), 1.0, 1);
}
