// ETEffect_5_40_3_pixelation: "_InputTex" as square cells, 100 x "_Number" of them across the
// width ("_Number" arrives as 1 / (3 size)) and rows by "_RatioWtoH" (pixelation.glsl),
// sharpened when "_Mode" is 1.
#property _InputTex texture black
#property _Number float 10
#property _RatioWtoH float 1
#property _Mode int 0
#common
#include "pixelation.glsl"
#pass 0 name=Cells blend=off
void main() { fragColor = orvikPixelationCells(_InputTex, v_uv, orvikPixelationSquareCounts(100.0 * _Number, _RatioWtoH), _Mode == 1); }
