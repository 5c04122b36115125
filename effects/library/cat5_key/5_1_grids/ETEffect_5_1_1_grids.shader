// ETEffect_5_1_1_grids and ETEffect_5_1_2_grids (the same program): the grid values live in the cached grid child, which draws; this
// material only keeps the wrapper's own values. Its pass is the grid of those values (grid.glsl).
#property _Anchor vector 0.5 0.5 0 0
#property _AnchorX float 0.5
#property _AnchorY float 0.5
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
