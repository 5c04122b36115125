// The picture moved by the map: offset in pixels = (2v - 1) x (_IntensityHorizontal,
// _IntensityVertical), v the map channel of _Mode ("R" 0, "G" 1, "B" 2: that channel for both
// axes; "正常" 3: R horizontal, G vertical); output(p) = picture(p + offset) tiled by _Style
// ("拉伸" 0 edge pixels repeated, "正常" 1 repeated, "镜像" 2 mirrored, "无拼贴" 3 transparent
// outside). An R8 map moves both axes by its one channel.
// Pass 0: an RGBA map, channel by _Mode; pass 1: an R8 map.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _IntensityHorizontal float 5
#property _IntensityVertical float 5
#property _Style int 0
#property _Mode int 0
#pass 0 name=Rgba blend=off
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
#pass 1 name=Single blend=off
#define ORVIK_DISPLACE_SINGLE 1
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
