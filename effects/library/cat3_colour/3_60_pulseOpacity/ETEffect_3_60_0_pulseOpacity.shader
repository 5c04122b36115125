// ETEffect_3_60_0_pulseOpacity: _InputTex with its alpha times 1 - _Intensity x w, w the pulse in
// 0..1 at the wave position _Evolution (in cycles; t = fract(_Evolution)):
//   _Mode 0 sine      w = (1 + cos(2 pi t)) / 2
//   _Mode 1 triangle  w = |2t - 1|
//   _Mode 2 square    w = 1 for t < 1/4 or t >= 3/4, else 0 (the sine rounded)
// Every wave is 0 at t = 1/2, so at a phase of 0 a clip starts fully opaque (the effect adds 0.5
// to the phase), and 1 at t = 0, the faintest point. _Intensity is held to 0..1.
#property _InputTex texture black
#property _Evolution float 0.5
#property _Intensity float 0.1
#property _Mode int 0
#pass 0 blend=off
#include "pulse_opacity.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(c.rgb, c.a * orvikPulseOpacity(_Evolution, _Intensity, _Mode));
}
