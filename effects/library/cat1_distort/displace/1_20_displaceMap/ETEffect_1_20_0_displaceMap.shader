// The picture moved by the map: offset in UV = (R - 0.5, G - 0.5) x 0.5 x _Intensity (so at
// strength 1 at most a quarter of the picture each way), R horizontal and G vertical of the map
// at the pixel; output(p) = picture(p + offset), transparent outside the picture.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _Intensity float 0
#pass 0 name=Displace blend=off
#include "displace.glsl"
void main() {
    vec2 d = orvikDisplaceMapOffset(texture(_InputTexTransform, v_uv), _Intensity);
    fragColor = orvikDisplaceRead(_InputTex, v_uv + d, ORVIK_TILE_NONE);
}
