// The picture moved by the map: offset in pixels = (2v - 1) x (_IntensityHorizontal,
// _IntensityVertical), v the map channel of _Mode ("R" 0, "G" 1, "B" 2: that channel for both
// axes; "正常" 3: R horizontal, G vertical); output(p) = picture(p + offset) tiled by _Style
// ("拉伸" 0 edge pixels repeated, "正常" 1 repeated, "镜像" 2 mirrored, "无拼贴" 3 transparent
// outside). An R8 map moves both axes by its one channel.
// Passes 0-3: an RGBA map, channel _Mode = pass; passes 4-7: an R8 map (pass - 4 = _Mode).
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _IntensityHorizontal float 5
#property _IntensityVertical float 5
#property _Style int 0
#property _Mode int 3
#pass 0 name=RgbaR blend=off
#define ORVIK_DISPLACE_MODE 0
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
#pass 1 name=RgbaG blend=off
#define ORVIK_DISPLACE_MODE 1
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
#pass 2 name=RgbaB blend=off
#define ORVIK_DISPLACE_MODE 2
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
#pass 3 name=RgbaRG blend=off
#define ORVIK_DISPLACE_MODE 3
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
#pass 4 name=SingleR blend=off
#define ORVIK_DISPLACE_MODE 0
#define ORVIK_DISPLACE_SINGLE 1
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
#pass 5 name=SingleG blend=off
#define ORVIK_DISPLACE_MODE 1
#define ORVIK_DISPLACE_SINGLE 1
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
#pass 6 name=SingleB blend=off
#define ORVIK_DISPLACE_MODE 2
#define ORVIK_DISPLACE_SINGLE 1
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
#pass 7 name=SingleRG blend=off
#define ORVIK_DISPLACE_MODE 3
#define ORVIK_DISPLACE_SINGLE 1
#define ORVIK_DISPLACE_STYLE_LIST 4
#include "displace_pass.glsl"
