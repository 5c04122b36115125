// ETEffect_5_40_1_pixelation and ETEffect_5_40_2_pixelation (the same program): "_InputTex" as square cells, "_Number" of them across the width
// and rows by "_RatioWtoH" (pixelation.glsl), sharpened when "_Mode" is 1.
#property _InputTex texture black
#property _Number float 10
#property _RatioWtoH float 1
#property _Mode int 0
#common
#include "pixelation.glsl"
#pass 0 name=Cells blend=off
void main() { fragColor = orvikPixelationCells(_InputTex, v_uv, orvikPixelationSquareCounts(_Number, _RatioWtoH), _Mode == 1); }
