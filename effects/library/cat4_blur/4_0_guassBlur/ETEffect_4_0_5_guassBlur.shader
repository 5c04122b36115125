// ETEffect_4_0_5_guassBlur: one separable 7-tap Gaussian step per pass (lib/gauss.glsl), the taps
// _IntensityTransformation texels apart; samples outside the picture take the edge pixel.
#property _InputTex texture black
#property _Mode int 2
#property _Intensity float 1
#property _Iterations int 5
#property _Radius float 1
#property _BlurImageSize int 1
#property _IntensityTransformation float 1
#common
#include "lib/gauss.glsl"
#pass 0 name=Horizontal blend=off
void main() { fragColor = orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, vec2(1.0, 0.0), _IntensityTransformation); }
#pass 1 name=Vertical blend=off
void main() { fragColor = orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, vec2(0.0, 1.0), _IntensityTransformation); }
