// ETEffect_1_26_0_groundGlass (1_26_1 runs it too): the ground-glass scatter (ground_glass.glsl)
// of radius R = _Size x input height pixels (_Size arrives a thousandth of the slider). Pass = style.
#property _InputTex texture black
#property _Size float 0.001
#property _Style int 0
#pass 0 name=FineGrain blend=off
#define ORVIK_GROUND_GLASS_STYLE 0
#include "ground_glass.glsl"
#pass 1 name=Horizontal blend=off
#define ORVIK_GROUND_GLASS_STYLE 1
#include "ground_glass.glsl"
#pass 2 name=Vertical blend=off
#define ORVIK_GROUND_GLASS_STYLE 2
#include "ground_glass.glsl"
#pass 3 name=Blocks blend=off
#define ORVIK_GROUND_GLASS_STYLE 3
#include "ground_glass.glsl"
