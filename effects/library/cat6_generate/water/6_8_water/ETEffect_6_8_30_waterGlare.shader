// ETEffect_6_8_30_waterGlare: glare ripples (orvikWaterGlare of water_pattern.glsl) of _Density
// layers of _Divisor + 2 caustic steps; _Size the element size, _Intensity the density, _Exposure
// the brightness and _Opacity the alpha.
#property _InputTex texture black
#property _ColorA color 1 1 1 1
#property _ColorB color 0 0 0 1
#property _Invert int 0
#property _TileSize float 1
#property _Scale vector 1 1 0 0
#property _Anchor vector 0 0 0 0
#property _Brightness float 0
#property _Contrast float 0.4
#property _Intensity float 2
#property _InputTexNoise texture black
#property _Speed float 1
#property _Phase float 0
#property _Evolution float 0
#property _Exposure float 1
#property _Divisor int 3
#property _Density int 4
#property _Opacity float 1
#property _Size float 1
#pass 0 blend=off
#define ORVIK_WATER_GLARE_LAYERS _Density
#include "water_glare.glsl"
