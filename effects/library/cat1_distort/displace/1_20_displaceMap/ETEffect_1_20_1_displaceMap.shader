// The picture moved by the map on a canvas that may be larger than the layer. The map is laid
// over the layer's zone _VREffectZone (x0, y0, x1, y1) on the canvas (its edge pixels repeated
// outside it); on a vector layer (_VRVectorLayer 1) the fragment is first turned into the layer's
// frame about _VRRotateCenter by _VRRotateRevert and the offset turned back by _VRRotateApply
// (in pixels, so round on any aspect). Offset in UV = (R - 0.5, G - 0.5) x 0.5 x _Intensity x
// the zone's size, R horizontal and G vertical; output(p) = picture(p + offset), transparent outside the picture.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _Intensity float 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 name=Displace blend=off
#include "displace.glsl"
void main() {
    vec2 d = orvikDisplaceZoneOffset(_InputTexTransform, v_uv, _Intensity, _VRRotateCenter, _VRRotateRevert,
                                     _VRRotateApply, _VREffectZone, _VRVectorLayer != 0, _ScreenParams.xy);
    fragColor = orvikDisplaceRead(_InputTex, v_uv + d, ORVIK_TILE_NONE);
}
