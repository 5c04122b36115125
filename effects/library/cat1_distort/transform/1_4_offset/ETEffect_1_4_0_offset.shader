// ETEffect_1_4_0_offset: the content shifted by (_PositionX, _PositionY) of the picture (x right,
// y down) and wrapped around its edges; _Feather (0 to 1) cross-fades a band of _Feather / 2 of
// the picture on each side of every wrap seam with its mirror across the seam
// (orvikOffsetSample, offset.glsl). _Feather 0 with whole-pixel shifts is an exact shift.
#property _InputTex texture black
#property _PositionX float 0
#property _PositionY float 0
#property _Feather float 0
#pass 0 blend=off
#include "offset.glsl"
void main() { fragColor = orvikOffsetSample(_InputTex, v_uv, vec2(_PositionX, _PositionY), _Feather); }
