// ETEffect_4_135_4_directionblur (also 4_135_6, 4_135_7): one Gaussian step of 5 taps (binomial
// 1 4 6 4 1 / 16; with ORVIK_ORIENTED_GAUSS orvikOrientedGauss7, as for 4_135_6, of 7 taps, binomial
// 1 6 15 20 15 6 1 / 64) along the direction that _Rotation turns the horizontal into, the taps
// _IntensityTransformation pixels of _InputTex apart (oriented_blur.glsl).
#property _InputTex texture black
#property _Angle float 45
#property _Intensity float 1
#property _Iterations int 10
#property _IntensityTransformation float 1
#property _Rotation matrix
#pass 0 name=Oriented blend=off
#ifndef ORVIK_ORIENTED_GAUSS
#define ORVIK_ORIENTED_GAUSS orvikOrientedGauss5
#endif
#include "oriented_blur.glsl"
void main() {
    vec2 stepUv = orvikOrientedPixelStep(_Rotation, _InputTex_TexelSize) * _IntensityTransformation;
    fragColor = ORVIK_ORIENTED_GAUSS(_InputTex, _InputTex_TexelSize, v_uv, stepUv);
}
