// ETEffect_1_11_3_pinBulge: the pinch-bulge of 1_11_2 (centred_warp.glsl) about (_PositionX,
// _PositionY) with _Radius, _Intensity, _ConeRadius and _RatioWtoH. Behind a motion tile (_Mode 1)
// the class has already moved and scaled centre, radius and width / height ratio onto the tiled
// canvas, so the pass draws the same bulge in both modes and does not read _Mode.
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _Intensity float 0
#property _Radius float 0.594
#property _ConeRadius float 7.6
#property _PositionX float 0.5
#property _PositionY float 0.5
#property _RatioWtoH float 1
#property _Mode int 0
#pass 0 blend=off
#include "centred_warp.glsl"
void main() {
    vec2 p = orvikPinBulgeUv(v_uv, vec2(_PositionX, _PositionY), _Radius, _Intensity, _ConeRadius, _RatioWtoH);
    fragColor = texture(_InputTex, p);
}
