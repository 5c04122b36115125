// ETEffect_1_9_3_twirl: the round twirl of 1_9_2 (centred_warp.glsl) about _Anchor.xy within
// _Radius (a fraction of the output width, round through _RatioWtoH) by _Angle degrees. Outside
// the radius the picture is unchanged. Inside it the twirled read is kept within the layer's zone
// _VREffectZone (x0, y0, x1, y1), so the transparent margin of an enlarged canvas is not turned
// into the layer; behind a motion tile (_Mode 1) the canvas holds the tiles and the read may reach
// into them. A twirl about a point is round in pixels, so the layer rotation (_VRRotateCenter,
// _VRRotateRevert, _VRRotateApply, _VRVectorLayer) leaves it unchanged and is not read.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Radius float 0
#property _Angle float 0
#property _RatioWtoH float 1
#property _Mode int 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 blend=off
#include "centred_warp.glsl"
void main() {
    vec2 p = orvikTwirlUv(v_uv, _Anchor.xy, _Radius, _Angle, _RatioWtoH);
    if (_Mode == 0 && p != v_uv) p = clamp(p, _VREffectZone.xy, _VREffectZone.zw);
    fragColor = texture(_InputTex, p);
}
