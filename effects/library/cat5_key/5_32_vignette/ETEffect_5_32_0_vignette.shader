// ETEffect_5_32_0_vignette: the amount-driven vignette in one pass (vignette.glsl): a roundness of
// 0 or more draws the ellipse that turns into a circle at 100, a negative one the superellipse
// that turns into the picture's rectangle at -100.
#property _InputTex texture black
#property _Amount float -3
#property _MidPoint float 0
#property _Roundness float 0
#property _Feather float 0.2
#pass 0 blend=off
#include "vignette.glsl"
void main() {
    float r = _Roundness / 100.0;
    float d = r >= 0.0 ? orvikVignetteEllipseDistance(v_uv, _ScreenParams.xy, r)
                       : orvikVignetteSuperellipseDistance(v_uv, _ScreenParams.xy, -r, 0.0);
    fragColor = orvikVignetteApply(texture(_InputTex, v_uv), d, _Amount, _MidPoint, _Feather);
}
