// ETEffect_5_15_0_擦除: the input kept between the positions _Left (start) and _Right (end) across
// the direction that _TransformMatrix turns about _Anchor, transparent elsewhere, the band's edges
// softened by _IntensityBlur (wipe.glsl).
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Left float 0
#property _Right float 1
#property _Angle float 0
#property _IntensityBlur float 0
#property _RatioWtoH float 1
#property _TransformMatrix matrix
#pass 0 blend=off
#include "wipe.glsl"
void main() {
    float s = orvikWipePosition(v_uv, _Anchor.xy, _TransformMatrix, _RatioWtoH);
    fragColor = orvikWipeCut(texture(_InputTex, v_uv), orvikWipeBand(s, _Left, _Right, _IntensityBlur));
}
