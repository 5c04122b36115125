// The picture moved by the map on a canvas that may be larger than the layer: offset in UV =
// (R - 0.5, G - 0.5) x 0.5 x _Intensity, turned by the layer's rotation _VRRotateApply (cos, sin)
// and scaled by the size of the layer's zone _VREffectZone (x0, y0, x1, y1) on the canvas;
// output(p) = picture(p + offset), transparent outside the picture.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _Intensity float 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#pass 0 name=Displace blend=off
#include "lib/displace.glsl"
void main() {
    vec2 d = orvikDisplaceMapOffset(texture(_InputTexTransform, v_uv), _Intensity);
    d = orvikDisplaceInZone(d, _VRRotateApply, _VREffectZone);
    fragColor = orvikDisplaceRead(_InputTex, v_uv + d, ORVIK_TILE_NONE);
}
