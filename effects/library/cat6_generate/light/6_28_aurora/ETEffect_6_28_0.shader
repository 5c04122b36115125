// Aurora: 16 curtains of light waving above their own base lines, moving with the phase
// _ProgressA (t = 0.3 _ProgressA). The picture space is centred and, with _Adaptive 1, in units of
// the target's height (fit to the screen; 0 stretches it over the target), turned by _Angle, moved
// by _Position.xy and divided by _Scale. A curtain's base line waves by value noise and by the
// texture channel _InputTex1 read along it; its light rises from the base as exp(-6 h) (and drops
// below it as exp(60 h)), streaked by fine vertical rays, green at the base turning violet above,
// the hue turned by _Hue · 36 degrees; deeper curtains are dimmer. Particles: sparkles in a grid,
// a cell holding one with the chance _ProgressB / 100, twinkling with the phase. Light times
// _Brightness as straight colour with coverage, times _Alpha.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Hue float 0.0
#property _Position vector 0 0 0 0
#property _ProgressB float 0.5
#property _Scale float 1.0
#property _Brightness float 1.0
#property _Alpha float 1.0
#property _Angle float 0.0
#property _Adaptive int 1
#property _ProgressA float 0.0
#pass 0 blend=off
#include "lib/fbm.glsl"
#include "lib/noise.glsl"
#include "light_space.glsl"
void main() {
    vec2 p;
    if (_Adaptive == 1) {
        p = orvikLightSpace(v_uv, _Angle, _Position.xy);
    } else {
        float a = radians(_Angle);
        p = mat2(cos(a), sin(a), -sin(a), cos(a)) * (v_uv - 0.5) - _Position.xy;
    }
    p /= max(_Scale, 0.01);
    float t = _ProgressA * 0.3;
    vec3 light = vec3(0.0);
    for (int i = 0; i < 16; ++i) {
        float fi = float(i);
        vec2 q = p * (1.0 + fi * 0.12) + vec2(fi * 0.37, 0.0);
        float n = orvikValueNoise(vec3(q.x * 1.5 + t * 0.2, fi * 0.5, t * 0.15));
        float tex = texture(_InputTex1, fract(vec2(q.x * 0.25 + t * 0.02, fi * 0.05 + 0.1))).r;
        float base = -0.1 + 0.25 * (n - 0.5) + 0.15 * (tex - 0.5) + 0.05 * sin(q.x * 3.0 + t + fi);
        float h = q.y - base;
        float curtain = h > 0.0 ? exp(-6.0 * h) : exp(60.0 * h);
        float rays = 0.6 + 0.4 * orvikValueNoise(vec3(q.x * 18.0 + t * 0.5, fi, t * 0.3));
        vec3 colour = mix(vec3(0.1, 1.0, 0.5), vec3(0.6, 0.2, 1.0), smoothstep(0.0, 0.4, h));
        colour = orvikLightHueTurn(colour, _Hue * 36.0);
        light += colour * curtain * rays * (1.0 - fi / 16.0) * 0.12;
    }
    vec2 g = p * 40.0;
    vec2 id = floor(g);
    float hp = orvikHash12(id);
    if (hp > 1.0 - clamp(_ProgressB, 0.0, 10.0) * 0.01) {
        vec2 at = (vec2(orvikHash12(id + 5.1), orvikHash12(id + 9.7)) - 0.5) * 0.6;
        float r = length(g - id - 0.5 - at);
        light += vec3(0.8, 1.0, 0.9) * 0.05 / (r + 0.05) * exp(-10.0 * r) * (0.5 + 0.5 * sin(t * 4.0 + hp * 50.0));
    }
    fragColor = orvikLightCoverage(light * _Brightness, _Alpha);
}
