// ETEffect_1_7_2_dilateErode: square max / min filter scaled to the resolution (morphology.glsl).
// r = |_Intensity| x _Ratio pixels (_Ratio = min(output width, height) / 480, set by the effect);
// _Intensity > 0: per-channel max over the square kernel of radius r (dilation), < 0: the min
// (erosion), 0: a copy. Every texel of the square of R = floor(r + 0.5) pixels per side is read.
#property _InputTex texture black
#property _Intensity int 0
#property _Ratio float 1
#pass 0 blend=off
#include "morphology.glsl"
void main() {
    ivec2 p = orvikMorphPixel(_InputTex, v_uv);
    fragColor = orvikMorphSquare(_InputTex, p, abs(float(_Intensity)) * _Ratio, _Intensity >= 0);
}
