// ETEffect_1_33_0_scaleWipe: the picture kept on one side of the line through _Anchor
// (fractions from the top-left corner, y down) and stretched away from it on the other side by
// _Stretch (its magnitude up to 10 pulls the reads towards the line by 1 - |_Stretch| / 10, its
// sign picks the side), _Center 1 drawing the marker at the anchor (orvikScaleWipe,
// scale_wipe.glsl). The line's orientation comes from _Rotation = (cos a, -sin a, a, 0);
// _ParamData (the same line in slope form with its distance factor) is declared and set, the
// pass measuring in the normal form, which stays exact where the slope form loses its precision
// (a vertical line, where the slope is huge).
#property _InputTex texture black
#property _Stretch float 0
#property _Anchor vector 0.5 0.5 0 0
#property _Angle float 0
#property _Center int 0
#property _PreviewSize vector 0 0 0 0
#property _ParamData vector 0 0 0 0
#property _Rotation vector 1 0 0 0
#pass 0 blend=off
#include "scale_wipe.glsl"
void main() {
    fragColor = orvikScaleWipe(_InputTex, v_uv, _Anchor.xy, _Rotation, _Stretch, _Center == 1, _PreviewSize.w);
}
