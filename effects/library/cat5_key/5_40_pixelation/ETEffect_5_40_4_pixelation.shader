// ETEffect_5_40_4_pixelation: "_InputTex" as square cells, "_Number" of them across the width
// and rows by "_RatioWtoH" (pixelation.glsl). "_Number" arrives as 1 / (3 size): size 0.01 gives
// 33.3 cells across, 0.1 gives 3.33 (the last column a part cell), 1/3 and up one cell.
// Pass 0 plain cells, pass 1 sharpened cells.
#property _InputTex texture black
#property _Number float 10
#property _RatioWtoH float 1
#property _Mode int 0
#common
#include "pixelation.glsl"
#pass 0 name=Plain blend=off
void main() { fragColor = orvikPixelationCells(_InputTex, v_uv, orvikPixelationSquareCounts(_Number, _RatioWtoH), false); }
#pass 1 name=Sharpened blend=off
void main() { fragColor = orvikPixelationCells(_InputTex, v_uv, orvikPixelationSquareCounts(_Number, _RatioWtoH), true); }
