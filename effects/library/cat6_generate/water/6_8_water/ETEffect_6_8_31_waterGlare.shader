// ETEffect_6_8_31_waterGlare: the glare ripples of 6_8_30 (orvikWaterGlare of water_pattern.glsl),
// pass n (1 to 20) with n layers fixed in the pass, pass 0 with _Density layers: every pass is the
// one template of water_glare.glsl at its own layer count.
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
#pass 1 blend=off
#define ORVIK_WATER_GLARE_LAYERS 1
#include "water_glare.glsl"
#pass 2 blend=off
#define ORVIK_WATER_GLARE_LAYERS 2
#include "water_glare.glsl"
#pass 3 blend=off
#define ORVIK_WATER_GLARE_LAYERS 3
#include "water_glare.glsl"
#pass 4 blend=off
#define ORVIK_WATER_GLARE_LAYERS 4
#include "water_glare.glsl"
#pass 5 blend=off
#define ORVIK_WATER_GLARE_LAYERS 5
#include "water_glare.glsl"
#pass 6 blend=off
#define ORVIK_WATER_GLARE_LAYERS 6
#include "water_glare.glsl"
#pass 7 blend=off
#define ORVIK_WATER_GLARE_LAYERS 7
#include "water_glare.glsl"
#pass 8 blend=off
#define ORVIK_WATER_GLARE_LAYERS 8
#include "water_glare.glsl"
#pass 9 blend=off
#define ORVIK_WATER_GLARE_LAYERS 9
#include "water_glare.glsl"
#pass 10 blend=off
#define ORVIK_WATER_GLARE_LAYERS 10
#include "water_glare.glsl"
#pass 11 blend=off
#define ORVIK_WATER_GLARE_LAYERS 11
#include "water_glare.glsl"
#pass 12 blend=off
#define ORVIK_WATER_GLARE_LAYERS 12
#include "water_glare.glsl"
#pass 13 blend=off
#define ORVIK_WATER_GLARE_LAYERS 13
#include "water_glare.glsl"
#pass 14 blend=off
#define ORVIK_WATER_GLARE_LAYERS 14
#include "water_glare.glsl"
#pass 15 blend=off
#define ORVIK_WATER_GLARE_LAYERS 15
#include "water_glare.glsl"
#pass 16 blend=off
#define ORVIK_WATER_GLARE_LAYERS 16
#include "water_glare.glsl"
#pass 17 blend=off
#define ORVIK_WATER_GLARE_LAYERS 17
#include "water_glare.glsl"
#pass 18 blend=off
#define ORVIK_WATER_GLARE_LAYERS 18
#include "water_glare.glsl"
#pass 19 blend=off
#define ORVIK_WATER_GLARE_LAYERS 19
#include "water_glare.glsl"
#pass 20 blend=off
#define ORVIK_WATER_GLARE_LAYERS 20
#include "water_glare.glsl"
