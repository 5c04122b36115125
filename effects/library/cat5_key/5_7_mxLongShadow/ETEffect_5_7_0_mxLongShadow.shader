// ETEffect_5_7_0_mxLongShadow and ETEffect_5_7_1_mxLongShadow (the same program): the layer's long shadow along _Degree over the length _Iterations
// (a share of the texture's width), faded by _Fade, shrunk by _Scale, soft or solid by
// _Solid (the cube of the parameter), in _Color at _Opacity, under the layer at the opacity _Fill (long_shadow.glsl).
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
#pass 0 blend=off
#include "long_shadow.glsl"
void main() {
    vec2 travel = orvikLongShadowTravel(orvikLongShadowDirection(_Degree), _Iterations, _RatioWtoH);
    float coverage = orvikLongShadowCoverage(_InputTex, v_uv, travel, _Scale, _Solid);
    fragColor = orvikLongShadowCompose(texture(_InputTex, v_uv), _Fill, _Color, _Opacity, coverage);
}
