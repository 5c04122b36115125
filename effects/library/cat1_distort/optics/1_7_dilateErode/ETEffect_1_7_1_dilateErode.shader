// ETEffect_1_7_1_dilateErode: opacity dilation / erosion (morphology.glsl).
// r = |_Intensity| pixels; each output pixel is the whole texel (colour and alpha) of the tap of
// the square kernel of radius r with the largest alpha (_Intensity > 0) or the smallest
// (_Intensity < 0); ties keep the centre, then the first tap in row order. 0: a copy.
#property _InputTex texture black
#property _Intensity int 0
#pass 0 blend=off
#include "morphology.glsl"
void main() {
    ivec2 p = orvikMorphPixel(_InputTex, v_uv);
    fragColor = orvikMorphSquareAlpha(_InputTex, p, abs(float(_Intensity)), _Intensity >= 0);
}
