// Cosmic star field, one full-screen pass: a flight through 4 · _Amount (4 to 28) layers of stars
// at the flight position _Progress (t = _Progress / 100). The picture space is centred, turned by
// _Angle, moved by _Position.xy and divided by _Stretch.xy; _Autor 1 turns it by t / 10 more,
// _Autos 1 breathes the zoom _Scale by 1 + 0.15 sin(t / 2). Layer i lies at the depth
// fract(i / layers + t · 0.1 · dir), 4 times faster with _Autop 1, dir −1 with _Reverse 1; its
// cells grow from 1/12 to 1/0.6 of the space as it comes near, fading in from the far end and
// out before it passes. A cell holds one star at a random place and strength: a glow
// 0.02 / (r + 0.02) · exp(-120 r²), spikes along the axes by _StarShine / 100, dimmed in turns by
// _StarBlink / 100. _Burst 1 adds a starburst of rays and a core in _BurstColor at the centre,
// _BurstSize wide, turning with _BurstEvolution. Light in _Color1 times _Brightness as straight
// colour with coverage, times _Alpha.
#property _InputTex texture black
#property _Color1 color 1 1 1 1
#property _Amount int 2
#property _Progress float 500.0
#property _Scale float 1.5
#property _Angle float 0.0
#property _StarShine float 0.0
#property _StarBlink float 0.0
#property _Autop int 0
#property _Reverse int 0
#property _Autos int 1
#property _Autor int 1
#property _Burst int 0
#property _BurstEvolution float 1.0
#property _BurstSize float 0.5
#property _BurstColor color 1 1 1 1
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 1 1
#property _Alpha float 1.0
#property _Brightness float 1.0
#pass 0 blend=off
#include "lib/noise.glsl"
#include "light_space.glsl"
void main() {
    vec2 p = orvikLightSpace(v_uv, _Angle, _Position.xy);
    p /= vec2(orvikLightSafeDivisor(_Stretch.x, 0.01), orvikLightSafeDivisor(_Stretch.y, 0.01));
    float t = _Progress * 0.01;
    if (_Autor == 1) {
        float a = t * 0.1;
        p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    }
    float zoom = max(_Scale, 0.01);
    if (_Autos == 1) zoom *= 1.0 + 0.15 * sin(t * 0.5);
    p /= zoom * 0.5;
    float dir = _Reverse == 1 ? -1.0 : 1.0;
    float flight = fract(t * 0.1 * dir * (_Autop == 1 ? 4.0 : 1.0));
    int layers = clamp(_Amount, 1, 7) * 4;
    float shine = clamp(_StarShine, 0.0, 100.0) * 0.01;
    float blink = clamp(_StarBlink, 0.0, 100.0) * 0.01;
    float stars = 0.0;
    for (int i = 0; i < 28; ++i) {
        if (i >= layers) break;
        float fi = float(i);
        float depth = fract(fi / float(layers) + flight);
        float fade = depth * (1.0 - smoothstep(0.85, 1.0, depth));
        vec2 q = p * mix(12.0, 0.6, depth) + fi * 17.31;
        vec2 id = floor(q);
        vec2 cell = id + vec2(fi * 3.7, fi * 1.9);
        float h = orvikHash12(cell);
        vec2 at = (vec2(orvikHash12(cell + 11.3), orvikHash12(cell + 23.9)) - 0.5) * 0.6;
        vec2 d = q - id - 0.5 - at;
        float r = length(d);
        float glow = 0.02 / (r + 0.02) * exp(-120.0 * r * r);
        float spikes = shine * (0.01 / (abs(d.x) + 0.01) * exp(-30.0 * abs(d.y)) +
                                0.01 / (abs(d.y) + 0.01) * exp(-30.0 * abs(d.x))) * exp(-6.0 * r);
        float dim = 1.0 - blink * (0.5 + 0.5 * sin(t * 6.0 + h * 62.83));
        stars += (glow + spikes) * fade * dim * (0.3 + h);
    }
    vec3 light = _Color1.rgb * stars;
    if (_Burst == 1) {
        float size = max(_BurstSize, 0.001);
        float r0 = length(p) * zoom * 0.5;
        float a0 = atan(p.y, p.x);
        float evo = _BurstEvolution * 0.1;
        float rays = pow(0.5 + 0.5 * cos(a0 * 12.0 + evo * 6.2831853), 8.0) *
                     (0.5 + 0.5 * cos(a0 * 5.0 - evo * 3.0));
        float burst = rays * exp(-r0 / (0.5 * size)) + exp(-r0 * r0 / (0.02 * size * size));
        light += _BurstColor.rgb * burst;
    }
    fragColor = orvikLightCoverage(light * _Brightness, _Alpha);
}
