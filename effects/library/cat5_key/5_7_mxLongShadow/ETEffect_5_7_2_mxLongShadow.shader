// ETEffect_5_7_2_mxLongShadow: the layer's long shadow along _Direction over the length _Iterations
// (a share of the enlarged texture's width), shrunk by _Scale, soft or solid by _Solid, in _Color
// at _Opacity, under the layer at the opacity _Fill (long_shadow.glsl). Pass 0 weights the
// copy at k / 150 of the length by the fade table entry _Values[150 - k]; pass 1 (a table of
// ones) weights every copy 1.
#property _InputTex texture black
#property _Degree float 60
#property _Color color 1 1 1 1
#property _Iterations float 0.3
#property _Opacity float 1
#property _Scale float 0
#property _Fill float 1
#property _Solid float 1
#property _Fade float 1
#property _RatioWtoH float 1
#property _Direction vector 0 1 0 0
#property _Values float[151]
#pass 0 blend=off
#define LONG_SHADOW_TABLE_WEIGHTS 1
#include "long_shadow.glsl"
void main() {
    vec2 travel = orvikLongShadowTravel(_Direction.xy, _Iterations, _RatioWtoH);
    float coverage = orvikLongShadowCoverage(_InputTex, v_uv, travel, _Scale, _Solid);
    fragColor = orvikLongShadowCompose(texture(_InputTex, v_uv), _Fill, _Color, _Opacity, coverage);
}
#pass 1 blend=off
#define LONG_SHADOW_EVEN_WEIGHTS 1
#include "long_shadow.glsl"
void main() {
    vec2 travel = orvikLongShadowTravel(_Direction.xy, _Iterations, _RatioWtoH);
    float coverage = orvikLongShadowCoverage(_InputTex, v_uv, travel, _Scale, _Solid);
    fragColor = orvikLongShadowCompose(texture(_InputTex, v_uv), _Fill, _Color, _Opacity, coverage);
}
