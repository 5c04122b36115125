// Zoom blur about _Center.xy (UV of the canvas, already mapped into the layer's zone by the
// class): output(uv) = mean over k = 0..31 of _InputTex(c + (uv - c) x (1 - s x k / 31)),
// s = clamp(_Strength, 0, 1), the fraction of the way from the pixel to the centre that the ray
// covers (0 copies). _Strength arrives already halved for _Type 0 ("点"), so the pass reads it as
// given. Samples are kept inside the layer's zone _VREffectZone (x0, y0, x1, y1) so that the
// transparent margin of an enlarged canvas is not smeared into the layer. A zoom about a point
// is the same in any rotated frame, so the rotation properties (_VRRotateCenter,
// _VRRotateRevert, _VRRotateApply, _VRVectorLayer) leave the result unchanged and are not read.
#property _InputTex texture black
#property _Strength float 0.15
#property _Center vector 0.5 0.5 0 0
#property _Type int 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 name=ZoomBlur blend=off
#include "zoom_blur.glsl"
void main() {
    fragColor = orvikZoomBlur(_InputTex, v_uv, _Center.xy, _Strength, _VREffectZone);
}
