// ETEffect_1_54_0_Smoothbevelnew: pass 3 the relief, pass 4 the lighting, pass 5 the rectangle copy
// (smooth_bevel.glsl). Passes 0 to 2 are not drawn by the effect: they copy the input.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Rect vector 0 0 1 1
#property _Radius float 10
#property _Angle_d float 45
#property _Angle_s float 45
#property _Intensity_d float 0.5
#property _Intensity_s float 1
#property _Elevation_d float 0
#property _Elevation_s float 2.2
#property _Spec int 35
#property _Color_d color 1 1 1 1
#property _Color_s color 1 1 1 1
#property _Amount1 int 2
#property _Alpha_d float 1
#property _Alpha_s float 1
#common
#include "smooth_bevel.glsl"
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 1 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 2 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 3 blend=off
void main() { fragColor = vec4(vec3(orvikBevelRelief(v_uv)), 1.0); }
#pass 4 blend=off
void main() { fragColor = orvikBevelLight(v_uv); }
#pass 5 blend=off
void main() { fragColor = texture(_InputTex, mix(_Rect.xy, _Rect.zw, v_uv)); }
