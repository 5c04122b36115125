// ETEffect_1_4_1_offset: the offset of 1_4_0 with the shift in x and y of _Position
// (orvikOffsetSample, offset.glsl); z and w are not used.
#property _InputTex texture black
#property _Position vector 0 0 0 0
#property _Feather float 0
#pass 0 blend=off
#include "offset.glsl"
void main() { fragColor = orvikOffsetSample(_InputTex, v_uv, _Position.xy, _Feather); }
