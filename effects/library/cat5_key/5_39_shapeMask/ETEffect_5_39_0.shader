// ETEffect_5_39_0_形状蒙版: _InputTex kept inside a shape of _Count sides (inner corners at
// _Radius times the apothem, edge rounded towards a circle by _IntensityBlur), outer radius _Size
// in units of the output's height, stretched by _Scale.xy, turned by _Angle degrees, moved by
// _Offset.xy, edge softened by _Feather, reversed by _Invert; transparent black where removed
// (layer_mask.glsl).
#property _InputTex texture black
#property _Count int 3
#property _Radius float 1
#property _IntensityBlur float 0
#property _Size float 0.2
#property _Scale vector 1 1 1 1
#property _Feather float 0
#property _Angle float 0
#property _Offset vector 0 0 0 0
#property _Invert int 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "layer_mask.glsl"
void main() {
    float k = orvikShapeMaskKeep(v_uv, _RatioWtoH, _Count, _Radius, _IntensityBlur, _Size, _Scale.xy, _Feather,
                                 _Angle, _Offset.xy, _Invert);
    fragColor = orvikMaskKeep(texture(_InputTex, v_uv), k);
}
