// ETEffect_1_7_0_dilateErode: square max / min filter (morphology.glsl).
// r = |_Intensity| pixels of the input; _Intensity > 0: out = per-channel max over the square
// kernel of radius r about the pixel (dilation), < 0: the per-channel min (erosion), 0: a copy.
// Every texel of the (2R+1)^2 square is read, R = floor(r + 0.5).
#property _InputTex texture black
#property _Intensity int 0
#pass 0 blend=off
#include "morphology.glsl"
void main() {
    ivec2 p = orvikMorphPixel(_InputTex, v_uv);
    fragColor = orvikMorphSquare(_InputTex, p, abs(float(_Intensity)), _Intensity >= 0);
}
