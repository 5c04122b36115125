// ETEffect_5_40_0_pixelation: "_InputTex" as "_NumPixelsH" x "_NumPixelsV" cells
// (pixelation.glsl), sharpened when "_Mode" is 1.
#property _InputTex texture black
#property _NumPixelsH float 10
#property _NumPixelsV float 10
#property _Mode int 0
#common
#include "pixelation.glsl"
#pass 0 name=Cells blend=off
void main() { fragColor = orvikPixelationCells(_InputTex, v_uv, vec2(_NumPixelsH, _NumPixelsV), _Mode == 1); }
