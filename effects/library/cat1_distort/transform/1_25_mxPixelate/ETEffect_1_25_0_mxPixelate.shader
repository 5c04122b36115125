// ETEffect_1_25_0_mxPixelate: the picture as a grid of flat cells (pixelate.glsl), one pass per cell shape.
// _Size and _Stretch: the cell size (w, h) in units of the picture's width; _Angle in radians.
#property _InputTex texture black
#property _Size float 0.001
#property _Stretch vector 0.001 0.001 0 0
#property _Offset vector 0 0 0 0
#property _Angle float 0
#property _Pattern float 0
#property _EdgeShape int 0
#pass 0 name=Quadrilateral blend=off
#define ORVIK_PIXELATE_SHAPE 0
#include "pixelate.glsl"
#pass 1 name=Square blend=off
#define ORVIK_PIXELATE_SHAPE 1
#include "pixelate.glsl"
#pass 2 name=Hexagon blend=off
#define ORVIK_PIXELATE_SHAPE 2
#include "pixelate.glsl"
#pass 3 name=Triangle blend=off
#define ORVIK_PIXELATE_SHAPE 3
#include "pixelate.glsl"
#pass 4 name=Circle blend=off
#define ORVIK_PIXELATE_SHAPE 4
#include "pixelate.glsl"
