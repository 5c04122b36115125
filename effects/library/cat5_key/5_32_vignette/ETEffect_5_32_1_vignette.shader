// ETEffect_5_32_1_vignette: the amount-driven vignette (vignette.glsl), one pass per shape; the
// C++ side picks the pass from the roundness r = _Roundness / 100 and the elongation
// e = |w - h| / max(w, h) of the picture.
//   pass 0  r < 0 and e <= -r: the superellipse of -r in the picture's shape.
//   pass 1  r < 0 and e > -r: the superellipse of -r, its shape moved toward pixels by 1 - (-r / e)
//           (the same shape as pass 0 where e = -r, round in pixels as r nears 0).
//   pass 2  r >= 0: the ellipse that turns into a circle in pixels at r = 1.
#property _InputTex texture black
#property _Amount float -3
#property _MidPoint float 0
#property _Roundness float 0
#property _Feather float 0.2
#pass 0 blend=off
#include "vignette.glsl"
void main() {
    float d = orvikVignetteSuperellipseDistance(v_uv, _ScreenParams.xy, -_Roundness / 100.0, 0.0);
    fragColor = orvikVignetteApply(texture(_InputTex, v_uv), d, _Amount, _MidPoint, _Feather);
}
#pass 1 blend=off
#include "vignette.glsl"
void main() {
    vec2 size = _ScreenParams.xy;
    float e = abs(size.x - size.y) / max(max(size.x, size.y), 1.0);
    float s = clamp(-_Roundness / 100.0, 0.0, 1.0);
    float pixelShare = e > 0.0 ? 1.0 - min(s / e, 1.0) : 0.0;
    float d = orvikVignetteSuperellipseDistance(v_uv, size, s, pixelShare);
    fragColor = orvikVignetteApply(texture(_InputTex, v_uv), d, _Amount, _MidPoint, _Feather);
}
#pass 2 blend=off
#include "vignette.glsl"
void main() {
    float d = orvikVignetteEllipseDistance(v_uv, _ScreenParams.xy, _Roundness / 100.0);
    fragColor = orvikVignetteApply(texture(_InputTex, v_uv), d, _Amount, _MidPoint, _Feather);
}
