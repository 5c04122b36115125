// ETEffect_5_1_3_grids: pass 0 the grid of _ColorLine lines over _ColorGrid cells
// (grid.glsl, as the line grid); pass 1 "原图Alpha 0 ～ 1", the layer _InputTex with its alpha
// scaled by _OpacityBottom. The effect blends pass 0 over pass 1 (or the layer) by _Mode.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _ColorLine color 1 1 1 1
#property _ColorGrid color 0 0 0 0
#property _IntensityHorizontal float 0.25
#property _IntensityVertical float 0.25
#property _WidthLine float 0.01
#property _IntensityBlur float 0
#property _OpacityBottom float 1
#property _Mode int 0
#property _Opacity float 1
#property _RatioWtoH float 1
#pass 0 blend=off
#include "grid.glsl"
void main() {
    float c = orvikGridCoverage(v_uv, _Anchor.xy, _RatioWtoH, vec2(_IntensityHorizontal, _IntensityVertical),
                                _WidthLine, _IntensityBlur);
    fragColor = orvikGridColour(_ColorGrid, _ColorLine, c);
}
#pass 1 name=OpacityBottom blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(c.rgb, c.a * clamp(_OpacityBottom, 0.0, 1.0));
}
