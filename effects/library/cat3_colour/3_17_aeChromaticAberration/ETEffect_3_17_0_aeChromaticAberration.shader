// ETEffect_3_17_0_aeChromaticAberration (and 3_17_1): the red, green and blue channels shifted horizontally by
// _IntensityRed, _IntensityGreen and _IntensityBlue, in pixels of the input (positive to the right:
// channel k at x is read at x - amount_k); reads beyond the left or right edge repeat the edge
// pixel; colours shift premultiplied and the alpha is the largest of the three reads
// (chromatic_aberration.glsl). All amounts 0 keep the input.
#property _InputTex texture black
#property _IntensityRed float 0
#property _IntensityGreen float 0
#property _IntensityBlue float 0
#pass 0 blend=off
#include "chromatic_aberration.glsl"
void main() {
    fragColor = orvikChromaticAberration(_InputTex, v_uv, _InputTex_TexelSize,
                                         vec3(_IntensityRed, _IntensityGreen, _IntensityBlue));
}
