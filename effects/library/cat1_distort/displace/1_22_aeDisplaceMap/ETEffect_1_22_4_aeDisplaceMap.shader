// The picture moved by the map: offset in pixels = (2v - 1) x (_IntensityHorizontal,
// _IntensityVertical), v the map channel of _Mode ("R" 0, "G" 1, "B" 2: that channel for both
// axes; "正常" 3: R horizontal, G vertical); output(p) = picture(p + offset) tiled by _Style
// ("拉伸" 0 edge pixels repeated, "正常" 1 repeated, "镜像" 2 mirrored, "无拼贴" 3 transparent
// outside). An R8 map moves both axes by its one channel.
// Pass _Mode + 4 x _Style, both fixed per pass.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _IntensityHorizontal float 5
#property _IntensityVertical float 5
#property _Style int 0
#property _Mode int 0
#pass 0 name=StretchR blend=off
#define ORVIK_DISPLACE_MODE 0
#define ORVIK_DISPLACE_TILING 0
#include "displace_pass.glsl"
#pass 1 name=StretchG blend=off
#define ORVIK_DISPLACE_MODE 1
#define ORVIK_DISPLACE_TILING 0
#include "displace_pass.glsl"
#pass 2 name=StretchB blend=off
#define ORVIK_DISPLACE_MODE 2
#define ORVIK_DISPLACE_TILING 0
#include "displace_pass.glsl"
#pass 3 name=StretchRG blend=off
#define ORVIK_DISPLACE_MODE 3
#define ORVIK_DISPLACE_TILING 0
#include "displace_pass.glsl"
#pass 4 name=RepeatR blend=off
#define ORVIK_DISPLACE_MODE 0
#define ORVIK_DISPLACE_TILING 1
#include "displace_pass.glsl"
#pass 5 name=RepeatG blend=off
#define ORVIK_DISPLACE_MODE 1
#define ORVIK_DISPLACE_TILING 1
#include "displace_pass.glsl"
#pass 6 name=RepeatB blend=off
#define ORVIK_DISPLACE_MODE 2
#define ORVIK_DISPLACE_TILING 1
#include "displace_pass.glsl"
#pass 7 name=RepeatRG blend=off
#define ORVIK_DISPLACE_MODE 3
#define ORVIK_DISPLACE_TILING 1
#include "displace_pass.glsl"
#pass 8 name=MirrorR blend=off
#define ORVIK_DISPLACE_MODE 0
#define ORVIK_DISPLACE_TILING 2
#include "displace_pass.glsl"
#pass 9 name=MirrorG blend=off
#define ORVIK_DISPLACE_MODE 1
#define ORVIK_DISPLACE_TILING 2
#include "displace_pass.glsl"
#pass 10 name=MirrorB blend=off
#define ORVIK_DISPLACE_MODE 2
#define ORVIK_DISPLACE_TILING 2
#include "displace_pass.glsl"
#pass 11 name=MirrorRG blend=off
#define ORVIK_DISPLACE_MODE 3
#define ORVIK_DISPLACE_TILING 2
#include "displace_pass.glsl"
#pass 12 name=NoneR blend=off
#define ORVIK_DISPLACE_MODE 0
#define ORVIK_DISPLACE_TILING 3
#include "displace_pass.glsl"
#pass 13 name=NoneG blend=off
#define ORVIK_DISPLACE_MODE 1
#define ORVIK_DISPLACE_TILING 3
#include "displace_pass.glsl"
#pass 14 name=NoneB blend=off
#define ORVIK_DISPLACE_MODE 2
#define ORVIK_DISPLACE_TILING 3
#include "displace_pass.glsl"
#pass 15 name=NoneRG blend=off
#define ORVIK_DISPLACE_MODE 3
#define ORVIK_DISPLACE_TILING 3
#include "displace_pass.glsl"
