// ETEffect_5_9_2_shine (shine.glsl): pass 0 the bright parts of _InputTex (grey, coverage alike),
// pass 1 the rays of that picture (gain _Exposure), pass 2 the rays coloured by the gradient
// (premultiplied), pass 3 the input _InputTex composed with the coloured rays _InputTex1.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Position vector 0.5 0.5 0 0
#property _Quality float 1
#property _Iterations float 1
#property _Radius float 1
#property _Exposure float 1
#property _Solid float 0.125
#property _Fade float 1
#property _Amount int 100
#property _Threshold float 0
#property _Gradient1 color 1 0 0 1
#property _Gradient2 color 1 0.65 0 1
#property _Gradient3 color 1 1 1 1
#property _Gradient4 color 0 0 1 1
#property _Gradient5 color 0 0 1 1
#property _Position1 float 0.3
#property _Position2 float 0.55
#property _Position3 float 0.5
#property _Position4 float 0.8
#property _Number int 3
#property _Intensity float 0
#property _Fill float 1
#property _Opacity float 1
#common
#include "shine.glsl"
float shineRatio() { vec2 s = vec2(textureSize(_InputTex, 0)); return s.x / s.y; }
#pass 0 blend=off
void main() { fragColor = vec4(shineBrightOf(texture(_InputTex, v_uv))); }
#pass 1 blend=off
void main() { fragColor = vec4(shineRays(_InputTex, false, v_uv, shineRatio(), 0.0, _Exposure)); }
#pass 2 blend=off
void main() { fragColor = shineLight(texture(_InputTex, v_uv).a); }
#pass 3 blend=off
void main() { fragColor = shineCompose(texture(_InputTex, v_uv), texture(_InputTex1, v_uv)); }
