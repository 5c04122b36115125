// Displacement with the map in _InputTex and the picture in _InputTexTransform: offset in UV =
// (2R - 1, 2G - 1) x 0.1 x _Intensity (at full strength a tenth of the picture each way), R
// horizontal and G vertical; output(p) = picture(p + offset), the edge pixels repeated outside.
#property _InputTex texture gray
#property _InputTexTransform texture black
#property _Intensity float 1
#pass 0 name=Displace blend=off
#include "displace.glsl"
void main() {
    vec2 d = orvikDisplaceAmount(texture(_InputTex, v_uv), 3) * 0.1 * _Intensity;
    fragColor = orvikDisplaceRead(_InputTexTransform, v_uv + d, ORVIK_TILE_STRETCH);
}
