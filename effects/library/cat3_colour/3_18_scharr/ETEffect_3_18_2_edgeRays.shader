// ETEffect_3_18_2_edgeRays: the blurred edge glow _InputTex1 (its red channel) tinted by _Color
// at _Intensity and screened over _InputTex (edge_rays.glsl). The detector's values are read by
// the children; they are declared here with the effect's own defaults.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Threshold float 0.25
#property _Radius float 0
#property _Brightness float 1
#property _Contrast float 1
#property _EdgeShape float 0.75
#property _Color color 1 1 1 1
#property _Intensity float 1
#property _Scale int 1
#property _Invert int 0
#pass 0 blend=off
#include "edge_rays.glsl"
void main() { fragColor = orvikEdgeRays(texture(_InputTex, v_uv), texture(_InputTex1, v_uv).r, _Color, _Intensity); }
