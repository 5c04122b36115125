// ETEffect_1_30_4_ripple: the highlighted ripple of ETEffect_1_30_3_ripple in the ring from
// _RadiusA to _Radius.
#property _InputTex texture black
#property _Radius float 0.5
#property _Anchor vector 0.5 0.5 0 0
#property _Type int 0
#property _WaveSpeed float 0
#property _WaveWidth float 0.1
#property _WaveHeight float 0.1
#property _Phase float 0
#property _Feather float 0.001
#property _RatioWtoH float 1
#property _MotionTileMode int 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileOffset float 0
#property _RadiusA float 0.5
#property _Mode int 0
#property _Opacity float 1
#property _Angle float 90
#property _Rotation float 0
#pass 0 blend=off
#include "ripple.glsl"
void main() {
    fragColor = orvikRipple(_InputTex, v_uv, _Anchor.xy, _RatioWtoH, _RadiusA, _Radius, _Type, _WaveWidth, _WaveHeight,
                            _Phase, _Feather, _Mode, _Opacity, _Rotation);
}
