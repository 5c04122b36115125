// ETEffect_5_7_3_mxLongShadow (also the program of 5_7_4 and 5_7_5): the long shadow at half size.
// Pass 0 casts the half-size alpha mask _InputTexA (red) along _Direction (turned by the layer's
// _VRRotateRevert) over the length _Iterations, 151 copies weighted by the fade table _Values,
// shrunk by _Scale, a texel counted above the threshold _Ratio, and writes their mean (red) and
// maximum (green). With LONG_SHADOW_AMOUNT_ENTRIES (5_7_4) _Amount + 1 copies take the entries
// _Amount .. 0 of the table and there is no threshold. Pass 1 mixes the two channels of
// _InputTexA (now that result) by _Solid and lays the layer at the opacity _Fill over the shadow
// in _Color at _Opacity; LONG_SHADOW_SMOOTH_EDGES (5_7_5) reads the result softened.
#property _InputTex texture black
#property _Degree float 60
#property _Color color 1 1 1 1
#property _Iterations float 0.3
#property _Opacity float 1
#property _Scale float 0
#property _Fill float 1
#property _Solid float 1
#property _Fade float 1
#property _Ratio float 0.001
#property _Amount int 150
#property _RatioWtoH float 1
#property _Direction vector 0 -1 0 0
#property _Values float[151]
#property _InputTexA texture black
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 blend=off
#define LONG_SHADOW_TABLE_WEIGHTS 1
#include "long_shadow.glsl"
void main() {
#if defined(LONG_SHADOW_AMOUNT_ENTRIES)
    int steps = clamp(_Amount, 0, 150);
    float threshold = -1.0;
#else
    int steps = 150;
    float threshold = _Ratio;
#endif
    vec2 travel = orvikLongShadowTravel(orvikLongShadowTurn(_Direction.xy, _VRRotateRevert), _Iterations, _RatioWtoH);
    vec2 spread = orvikLongShadowSpread(_InputTexA, v_uv, travel, _Scale, vec4(1.0, 0.0, 0.0, 0.0), threshold, steps);
    fragColor = vec4(spread, 0.0, 1.0);
}
#pass 1 blend=off
#include "long_shadow.glsl"
void main() {
#if defined(LONG_SHADOW_SMOOTH_EDGES)
    vec2 spread = orvikLongShadowHalfSizeRead(_InputTexA, v_uv, true);
#else
    vec2 spread = orvikLongShadowHalfSizeRead(_InputTexA, v_uv, false);
#endif
    float coverage = orvikLongShadowSolidMix(spread, _Solid);
    fragColor = orvikLongShadowCompose(texture(_InputTex, v_uv), _Fill, _Color, _Opacity, coverage);
}
