// The picture moved by the map: offset in pixels = (2v - 1) x (_IntensityHorizontal,
// _IntensityVertical) with v the map's R (horizontal) and G (vertical); output(p) = picture(p +
// offset), the edge pixels repeated beyond the picture.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _IntensityHorizontal float 5
#property _IntensityVertical float 5
#pass 0 name=Displace blend=off
#define ORVIK_DISPLACE_MODE 3
#define ORVIK_DISPLACE_TILING 0
#include "displace_pass.glsl"
