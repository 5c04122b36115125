// ETEffect_3_2101_1_magicEffectLut: grades the input through the lookup texture _InputTexLut (mosaic_lut.glsl) with a
// fixed layout: the input read unscaled, 64 levels in 8 x 8 tiles of a 512 x 512 image stored top
// row first, not wide; only the strength _LutControlParam.w (0 keeps the input) is a parameter.
#property _InputTex texture black
#property _InputTexLut texture black
#property _LutControlParam vector 1 0 0 0.9
#pass 0 blend=off
#include "mosaic_lut.glsl"
void main() {
    const vec4 lutLayout = vec4(63.0, 0.125, 8.0, 0.001953125);
    fragColor = orvikMosaicLutGrade(_InputTexLut, texture(_InputTex, v_uv), lutLayout, _LutControlParam, 0.0, 1.0);
}
