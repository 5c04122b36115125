// ETEffect_1_14_1_aeSqueeze: the squeeze of centred_warp.glsl (orvikSqueezeZone) in the layer's
// zone _VREffectZone moved by _Center.xy, amount _Intensity (-1 .. 1, largest deformation 1), on
// vector layers (_VRVectorLayer 1) in the layer's frame turned about _VRRotateCenter by
// _VRRotateRevert and back by _VRRotateApply. Where the read leaves the zone the output is the
// background colour _Color; behind a motion tile (_Mode 1) the read goes on into the neighbouring
// tiles of the canvas and shows _Color only beyond the canvas.
#property _InputTex texture black
#property _Intensity float 0
#property _Color color 0 0 0 1
#property _Center vector 0 0 0 0
#property _Mode int 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 blend=off
#include "centred_warp.glsl"
void main() {
    fragColor = orvikSqueezeZone(_InputTex, v_uv, _Intensity, _Color, _VREffectZone, _Center.xy, _VRRotateCenter,
                                 _VRRotateRevert, _VRRotateApply, _VRVectorLayer != 0, _Mode != 0, _ScreenParams.xy);
}
