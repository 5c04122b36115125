// ETEffect_5_7_7_mxLongShadow: the half-size long shadow of 5_7_3 (pass 0 the same cast of the mask
// _InputTexA into its mean and maximum) coloured, in pass 1, by the half-size gradient texture
// _InputTexB (drawn from _Color1, _Color2, _Type, _Position, _Range and _Angle on the C++ side),
// at _Opacity under the layer at the opacity _Fill.
#property _InputTex texture black
#property _Degree float 60
#property _Iterations float 0.3
#property _Opacity float 1
#property _Scale float 0
#property _Fill float 1
#property _Solid float 1
#property _Fade float 1
#property _Ratio float 0.001
#property _Color1 color 1 1 1 1
#property _Color2 color 0 0 0 0
#property _Type int 0
#property _Position vector 0 0 0 0
#property _Range float 0
#property _Angle float 0
#property _RatioWtoH float 1
#property _Direction vector 0 -1 0 0
#property _Values float[151]
#property _InputTexA texture black
#property _InputTexB texture black
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 blend=off
#define LONG_SHADOW_TABLE_WEIGHTS 1
#include "long_shadow.glsl"
void main() {
    vec2 travel = orvikLongShadowTravel(orvikLongShadowTurn(_Direction.xy, _VRRotateRevert), _Iterations, _RatioWtoH);
    vec2 spread = orvikLongShadowSpread(_InputTexA, v_uv, travel, _Scale, vec4(1.0, 0.0, 0.0, 0.0), _Ratio, 150);
    fragColor = vec4(spread, 0.0, 1.0);
}
#pass 1 blend=off
#include "long_shadow.glsl"
void main() {
    float coverage = orvikLongShadowSolidMix(orvikLongShadowHalfSizeRead(_InputTexA, v_uv, false), _Solid);
    fragColor = orvikLongShadowCompose(texture(_InputTex, v_uv), _Fill, texture(_InputTexB, v_uv), _Opacity, coverage);
}
