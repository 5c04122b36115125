// ETEffect_4_9_0_avgblur: pass 0, the mean of the square of radius _Radius pixels of _InputTex about
// each pixel (box_blur.glsl: at most 4 reads per side, edge pixels repeated).
#property _InputTex texture black
#property _Radius float 8
#property _Iterations int 1
#common
#include "box_blur.glsl"
#pass 0 name=Mean blend=off
void main() { fragColor = orvikBoxMean(_InputTex, v_uv, _InputTex_TexelSize.xy, _Radius, 4); }
