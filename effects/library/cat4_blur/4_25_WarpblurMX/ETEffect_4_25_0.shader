// Also the passes of 4_25_1 (a shader variant of this file).
// The warp blur: see warpblur.glsl for the pass. _Parr is the seed (a schema value in
// version 0, the shutter number in all four components in version 1), _Position1 the offset in
// texture units, _Seed the phase from the speed integral and _Scale1 the mapped pattern size.
#property _InputTex texture black
#property _Parr vector 0 0 0 0
#property _Position vector 0 0 0 0
#property _Position1 vector 0 0 0 0
#property _Seed float 0
#property _Intensity float 0.25
#property _Evolution float 0
#property _Direction int 4
#property _Scale float 1
#property _Scale1 float 0.01
#property _Stretch vector 1 1 1 1
#property _Speed float 0
#property _SingleAxis int 0
#property _ScreenSpace int 1
#property _Octaves int 6
#property _Offs float 0
#pass 0 blend=off
#include "warpblur.glsl"
void main() { fragColor = orvikWarpBlur(v_uv); }
