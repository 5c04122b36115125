// ETEffect_5_38_0_镜面蒙版: _InputTex kept in a band symmetric about a line through the centre
// (direction _Angle in degrees, moved by _Offset along its normal), half width set by _Distance,
// edge softened by _Feather, reversed by _Invert; _RatioWtoH keeps the band's geometry square on
// any output (layer_mask.glsl).
#property _InputTex texture black
#property _Distance float 0
#property _Angle float 0
#property _Feather float 0
#property _Offset float 0
#property _Invert int 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "layer_mask.glsl"
void main() {
    float k = orvikMirrorMaskKeep(v_uv, _RatioWtoH, _Distance, _Angle, _Feather, _Offset, _Invert);
    fragColor = orvikMaskKeep(texture(_InputTex, v_uv), k);
}
