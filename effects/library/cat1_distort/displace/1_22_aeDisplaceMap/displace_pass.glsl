// The pass of the layered displacement maps: reads the properties its including shader declares
// (_InputTex the picture, _InputTexTransform the map, _IntensityHorizontal and _IntensityVertical
// in pixels of the picture, and _Mode and _Style unless fixed by defines).
//   offset in pixels = (2v - 1) x (_IntensityHorizontal, _IntensityVertical), v the map channel
//   output(p) = picture(p + offset) under the tiling
// Defines before the #include line: ORVIK_DISPLACE_MODE (0..3, else the _Mode property),
// ORVIK_DISPLACE_TILING (the tiling number of displace.glsl, else _Style in the numbering of
// ORVIK_DISPLACE_STYLE_LIST, 3 or 4 items) and ORVIK_DISPLACE_SINGLE (an R8 map).
#include "displace.glsl"
#ifndef ORVIK_DISPLACE_STYLE_LIST
#define ORVIK_DISPLACE_STYLE_LIST 4
#endif
void main() {
#ifdef ORVIK_DISPLACE_TILING
    int tiling = ORVIK_DISPLACE_TILING;
#elif ORVIK_DISPLACE_STYLE_LIST == 3
    int tiling = orvikDisplaceTilingOf3(_Style);
#else
    int tiling = orvikDisplaceTilingOf4(_Style);
#endif
    vec4 m = texture(_InputTexTransform, v_uv);
#ifdef ORVIK_DISPLACE_SINGLE
    vec2 a = orvikDisplaceAmountSingle(m);
#elif defined(ORVIK_DISPLACE_MODE)
    vec2 a = orvikDisplaceAmount(m, ORVIK_DISPLACE_MODE);
#else
    vec2 a = orvikDisplaceAmount(m, _Mode);
#endif
    vec2 d = a * vec2(_IntensityHorizontal, _IntensityVertical) * _InputTex_TexelSize.xy;
    fragColor = orvikDisplaceRead(_InputTex, v_uv + d, tiling);
}
