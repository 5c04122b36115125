// One step of the rotation blur about _Anchor.xy (UV): the mean of 15 samples on the circle
// through the pixel, centred on it, 0.1 * _StepSize * _Amount radians apart (at the slider ends,
// step 0.01 and amount 100, +-0.7 radians a pass). Offsets from the anchor
// are measured with x scaled by _RatioWtoH (output width / height) so that circles are round in
// pixels. The mode is fixed: _Mode is kept on the material and not read. The step is the
// one of the spin blurs, orvikSpinStep of zoom_blur.glsl.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Amount float 0
#property _StepSize float 0.0075
#property _RatioWtoH float 1.0
#property _Mode int 0
#property _Iterations int 4
#pass 0 name=RotationStep blend=off
#include "zoom_blur.glsl"
void main() {
    fragColor = orvikSpinStep(_InputTex, v_uv, _Anchor.xy, _Amount, _StepSize, _RatioWtoH);
}
