// Also the passes of 4_5_2 (shader variants of this file).
// ETEffect_4_5_0_aeEdgeSoftness: the layer sharp within _Radius (units of the output's height) of
// _Center (0..1 of the output) and blending into _InputTexGauss over the transition distance
// 1 - _Transition outside it; x distances scaled by _RatioWtoH (lib/edge_soft.glsl).
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Center vector 0.5 0.5 0 0
#property _Radius float 0.5
#property _Transition float 0.5
#property _RatioWtoH float 1
#pass 0 blend=off
#include "lib/edge_soft.glsl"
void main() {
    fragColor = orvikEdgeSoft(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv), v_uv, _Center.xy, _RatioWtoH,
                              _Radius, _Transition);
}
