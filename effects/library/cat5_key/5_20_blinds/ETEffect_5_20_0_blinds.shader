// ETEffect_5_20_0_blinds: slats across the direction _Direction (degrees), one every _Width picture
// heights. Each slat closes from its start as _Transition runs 0..1: the part of each period below
// _Transition is covered. Edges are anti-aliased over _SmoothIntensity picture heights.
// Pass 0: the slat mask (1 where the picture shows) as the alpha of white.
// Pass 1: _InputTex with its alpha times the blurred mask in _InputTex1.
#property _InputTex texture black
#property _InputTex1 texture white
#property _Transition float 0.35
#property _Direction float 0
#property _Width float 0.1
#property _SmoothIntensity float 0.01
#property _RatioWtoH float 1
#common
#include "stripes.glsl"
#pass 0 blend=off
void main() {
    float width = max(_Width, 1e-4);
    float c = orvikStripeAxis(v_uv, _RatioWtoH, _Direction) / width;
    float covered = orvikStripeCover(c, _Transition, _SmoothIntensity / width);
    fragColor = vec4(1.0, 1.0, 1.0, 1.0 - covered);
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(c.rgb, c.a * texture(_InputTex1, v_uv).a);
}
