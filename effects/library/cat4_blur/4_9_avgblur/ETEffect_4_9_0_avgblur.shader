// ETEffect_4_9_0_avgblur: pass 0, the mean of the square of radius _Radius pixels of _InputTex about
// each pixel through the reads _BoxReads / _BoxReadEnds the code works out from _Radius before each
// draw (box_blur.glsl: at most 4 reads of two texels per side and axis, edge pixels repeated by
// the sampler's edge clamping).
#property _InputTex texture black
#property _Radius float 8
#property _Iterations int 1
#property _BoxReads vector 0 0 0 0
#property _BoxReadEnds vector 1 0 0 0
#common
#define ORVIK_BOX_READ_UNIFORMS
#include "box_blur.glsl"
#pass 0 name=Mean blend=off
void main() { fragColor = orvikBoxReadsSquare(_InputTex, v_uv, _InputTex_TexelSize.xy); }
