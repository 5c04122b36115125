// The picture moved by the map: offset in pixels = (2v - 1) x (_IntensityHorizontal,
// _IntensityVertical); output(p) = picture(p + offset) tiled by _Style ("镜像" 0 mirrored,
// "正常" 1 repeated, "无拼贴" 2 transparent outside). Pass 0: an RGBA map, R horizontal and G
// vertical; pass 1: an R8 map, its channel for both axes.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _IntensityHorizontal float 5
#property _IntensityVertical float 5
#property _Style int 0
#pass 0 name=Rgba blend=off
#define ORVIK_DISPLACE_MODE 3
#define ORVIK_DISPLACE_STYLE_LIST 3
#include "displace_pass.glsl"
#pass 1 name=Single blend=off
#define ORVIK_DISPLACE_SINGLE 1
#define ORVIK_DISPLACE_STYLE_LIST 3
#include "displace_pass.glsl"
