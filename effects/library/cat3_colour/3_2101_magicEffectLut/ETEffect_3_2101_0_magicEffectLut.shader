// ETEffect_3_2101_0_magicEffectLut: grades the input through the lookup texture _InputTexLut (mosaic_lut.glsl). The input
// is read at uv * _ScaleAndOffset.xy + _ScaleAndOffset.zw; _LutDataParam is the lookup's layout,
// _LutControlParam.w the strength (0 keeps the input), _IsWideLutParam > 0.5 a lookup indexed by
// the square root of the colour, _RevertY > 0.5 a lookup image stored top row first.
#property _InputTex texture black
#property _InputTexLut texture black
#property _ScaleAndOffset vector 1 1 0 0
#property _LutDataParam vector 63 0.125 8 0.001953125
#property _LutControlParam vector 1 0 0 1
#property _IsWideLutParam float 0
#property _RevertY float 1
#pass 0 blend=off
#include "mosaic_lut.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv * _ScaleAndOffset.xy + _ScaleAndOffset.zw);
    fragColor = orvikMosaicLutGrade(_InputTexLut, c, _LutDataParam, _LutControlParam, _IsWideLutParam, _RevertY);
}
