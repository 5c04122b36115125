// ETEffect_1_30_0_ripple: the circular ripple of ripple.glsl about _Anchor out to _Radius;
// the waves have travelled _Phase + _WaveSpeed degrees (_WaveSpeed holds speed x frame index).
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
#pass 0 blend=off
#include "ripple.glsl"
void main() {
    fragColor = orvikRipple(_InputTex, v_uv, _Anchor.xy, _RatioWtoH, 0.0, _Radius, _Type, _WaveWidth, _WaveHeight,
                            _Phase + _WaveSpeed, _Feather, 0, 0.0, 0.0);
}
