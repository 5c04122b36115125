// ETEffect_1_11_2_pinBulge: the pinch-bulge of centred_warp.glsl about (_PositionX,
// _PositionY) (UV; _Center is kept as given, the class copies it there): radius _Radius as a
// fraction of the output width (round on any output shape through _RatioWtoH = width / height),
// intensity _Intensity (-0.04 .. 0.04; 0.04 magnifies the middle fully, negative pinches), cone
// radius _ConeRadius (the dome's falloff exponent 1 + _ConeRadius / 4). Outside the radius the
// picture is unchanged.
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _Intensity float 0
#property _Radius float 0.1
#property _ConeRadius float 0
#property _PositionX float 0.5
#property _PositionY float 0.5
#property _RatioWtoH float 1
#pass 0 blend=off
#include "centred_warp.glsl"
void main() {
    vec2 p = orvikPinBulgeUv(v_uv, vec2(_PositionX, _PositionY), _Radius, _Intensity, _ConeRadius, _RatioWtoH);
    fragColor = texture(_InputTex, p);
}
