// ETEffect_5_1_0_grids: lines in _ColorLine over cells in _ColorGrid (grid.glsl). Columns are
// _IntensityHorizontal apart and rows _IntensityVertical apart (units of the output height, x made
// pixel-true by _RatioWtoH), both through _Anchor; lines are _WidthLine wide and feathered over
// _IntensityBlur. The layer is not read: the host composites the output over it.
#property _Anchor vector 0.5 0.5 0 0
#property _ColorLine color 1 1 1 1
#property _ColorGrid color 0 0 0 0
#property _IntensityHorizontal float 0.25
#property _IntensityVertical float 0.25
#property _WidthLine float 0.01
#property _IntensityBlur float 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "grid.glsl"
void main() {
    float c = orvikGridCoverage(v_uv, _Anchor.xy, _RatioWtoH, vec2(_IntensityHorizontal, _IntensityVertical),
                                _WidthLine, _IntensityBlur);
    fragColor = orvikGridColour(_ColorGrid, _ColorLine, c);
}
