// The displacement of 1_20_1 (offset in UV = (R - 0.5, G - 0.5) x 0.5 x _Intensity, turned by
// _VRRotateApply and scaled by the zone _VREffectZone) with the picture tiled by _Style where the
// read falls outside it: "镜像" 0 mirrored at the edges, "平铺" 1 repeated, "无拼贴" 2 transparent.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _Intensity float 0
#property _Style int 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#pass 0 name=Displace blend=off
#include "lib/displace.glsl"
void main() {
    vec2 d = orvikDisplaceMapOffset(texture(_InputTexTransform, v_uv), _Intensity);
    d = orvikDisplaceInZone(d, _VRRotateApply, _VREffectZone);
    fragColor = orvikDisplaceRead(_InputTex, v_uv + d, orvikDisplaceTilingOf3(_Style));
}
