// Spin blur with an unblurred core about _Anchor.xy (UV of the canvas, already mapped into the
// layer's zone by the class).
// Pass 0: one spin step, the mean of 15 samples on the circle through the pixel about the anchor,
// 0.1 x _StepSize x _Amount radians apart (k = -7..7), x scaled by _RatioWtoH (width / height) so
// that circles are round in pixels. A rotation about a point is the same in any rotated frame,
// so the step does not read the _VR rotation properties; the stretch only shapes the mask.
// Pass 1: m = clamp((|(uv - anchor) / (_ScaleX, _ScaleY)| - _RadiusA) / _RadiusB, 0, 1) (UV
// units; each scale at least 1e-4, _RadiusB at least 1e-4); output = mix(_InputTex,
// _InputTexGauss, m): the layer unblurred inside the inner radius, the blur past the feather.
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Amount float 0
#property _StepSize float 0.0075
#property _RatioWtoH float 1.0
#property _Iterations int 4
#property _Scale float 1
#property _ScaleX float 1
#property _ScaleY float 1
#property _RadiusA float 0
#property _RadiusB float 0.1
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 name=SpinStep blend=off
#include "zoom_blur.glsl"
void main() {
    fragColor = orvikSpinStep(_InputTex, v_uv, _Anchor.xy, _Amount, _StepSize, _RatioWtoH);
}
#pass 1 name=SpinMix blend=off
#include "zoom_blur.glsl"
void main() {
    float m = orvikSpinMask(v_uv, _Anchor.xy, vec2(_ScaleX, _ScaleY), _RadiusA, _RadiusB);
    fragColor = mix(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv), m);
}
