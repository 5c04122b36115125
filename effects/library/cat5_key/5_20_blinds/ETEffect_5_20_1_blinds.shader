// ETEffect_5_20_1_blinds: dark slats laid over the picture in soft light. Slats run across the
// direction _Direction (degrees), one every _Width picture heights (the aspect taken from
// _ScreenParams); the part of each period below _Transition is covered, its edges anti-aliased
// over _SmoothIntensity picture heights.
// Pass 0: no slats: neutral grey (0.5, which soft light leaves unchanged).
// Pass 1: the slats: grey 0 where covered, 0.5 elsewhere.
// Pass 2: _InputTex soft-lit by the blurred slats in _InputTex1; the picture's alpha is kept.
#property _InputTex texture black
#property _InputTex1 texture gray
#property _Transition float 0.35
#property _Direction float 0
#property _Width float 0.1
#property _SmoothIntensity float 0.01
#common
#include "stripes.glsl"
#include "lib/blend.glsl"
#pass 0 blend=off
void main() {
    fragColor = vec4(0.5, 0.5, 0.5, 1.0);
}
#pass 1 blend=off
void main() {
    float width = max(_Width, 1e-4);
    float ratio = _ScreenParams.x / _ScreenParams.y;
    float c = orvikStripeAxis(v_uv, ratio, _Direction) / width;
    float covered = orvikStripeCover(c, _Transition, _SmoothIntensity / width);
    fragColor = vec4(vec3(0.5 * (1.0 - covered)), 1.0);
}
#pass 2 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 s = texture(_InputTex1, v_uv).rgb;
    fragColor = vec4(orvikBlendSoftLight(c.rgb, s), c.a);
}
