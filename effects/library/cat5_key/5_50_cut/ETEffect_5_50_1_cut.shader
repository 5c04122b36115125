// ETEffect_5_50_1_cut: the rectangle _Rect (x, y, width, height in texture coordinates) of
// _InputTex stretched over the target; the parts of the rectangle beyond the picture are
// transparent.
#property _InputTex texture black
#property _Rect vector 0 0 1 1
#pass 0 blend=off
#include "lib/sampling.glsl"
void main() { fragColor = orvikSampleInside(_InputTex, _Rect.xy + v_uv * _Rect.zw); }
