// ETEffect_4_7_2_boxBlur: pass 0 a horizontal box of _Intensity * 0.02 / _RatioWtoH of the width, pass 1
// a vertical box of _Intensity * 0.02 of the height (the same number of pixels both ways), through
// the reads _BoxReads / _BoxReadEnds the code works out for each of them, edge pixels repeated by
// the sampler's edge clamping (box_blur.glsl).
#property _InputTex texture black
#property _Intensity float 0
#property _RatioWtoH float 1
#property _BoxReads vector 0 0 0 0
#property _BoxReadEnds vector 1 0 0 0
#common
#define ORVIK_BOX_READ_UNIFORMS
#include "box_blur.glsl"
#pass 0 name=Horizontal blend=off
void main() { fragColor = orvikBoxReadsAlong(_InputTex, v_uv, vec2(_InputTex_TexelSize.x, 0.0)); }
#pass 1 name=Vertical blend=off
void main() { fragColor = orvikBoxReadsAlong(_InputTex, v_uv, vec2(0.0, _InputTex_TexelSize.y)); }
