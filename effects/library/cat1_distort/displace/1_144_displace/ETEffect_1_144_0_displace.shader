// Displacement mixed with the unmoved picture: offset in UV = (2R - 1) x _IntensityHorizontal,
// (2G - 1) x _IntensityVertical (fractions of the picture); moved = picture(p + offset), the edge
// pixels repeated outside; output = mix(moved, picture(p), _Intensity).
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _IntensityHorizontal float 0.05
#property _IntensityVertical float 0.05
#property _Intensity float 0
#pass 0 name=Displace blend=off
#include "displace.glsl"
void main() {
    vec2 d = orvikDisplaceAmount(texture(_InputTexTransform, v_uv), 3) * vec2(_IntensityHorizontal, _IntensityVertical);
    vec4 moved = orvikDisplaceRead(_InputTex, v_uv + d, ORVIK_TILE_STRETCH);
    fragColor = mix(moved, texture(_InputTex, v_uv), _Intensity);
}
