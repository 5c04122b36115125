// ETEffect_1_8_0_aeMirror: the picture reflected about the line through _Center (x, y fractions
// from the top-left corner, y down) at _Degree degrees (vertical at 0, turning clockwise; the
// right side at 0 is replaced by the reflection of the left), distances aspect-corrected with
// _RatioWtoH; _Mode 1 lays the reflection over the picture (copies the background), 0 shows
// it alone, transparent where it falls outside the picture (orvikMirror, mirror.glsl).
#property _InputTex texture black
#property _Center vector 1 0.5 0 0
#property _Degree float 0
#property _Mode int 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "mirror.glsl"
void main() { fragColor = orvikMirror(_InputTex, v_uv, _Center.xy, _Degree, _RatioWtoH, _Mode == 1); }
