// ETEffect_3_18_3_edgeRays: the blurred edge glow _InputTex1 (its red channel) tinted by _Color
// at _Intensity and screened over _InputTex (edge_rays.glsl). The detector's values are read by
// the children; they are declared here with the effect's own defaults.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Threshold float 10
#property _Radius float 24
#property _Brightness float 0.8
#property _Contrast float 10
#property _EdgeShape float 0.9
#property _Color color 0.99 0.93 0 1
#property _Intensity float 1
#property _Scale float 0
#property _Invert int 0
#pass 0 blend=off
#include "edge_rays.glsl"
void main() { fragColor = orvikEdgeRays(texture(_InputTex, v_uv), texture(_InputTex1, v_uv).r, _Color, _Intensity); }
