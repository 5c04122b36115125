// Light bands: _Amount (1 to 30) glowing bands across the picture, each a wave of its own
// frequency and speed around its own height, warped by value noise, moving with the phase
// _ProgressA plus the evolution _ProgressB. The picture space is centred, turned by _Angle, moved
// by _Position.xy, divided by _Stretch.xy and by _Scale. Each band's glow is
// _Luminance * 0.004 / (d + 0.004) * exp(-8 d) at the distance d from its centre line, in the key
// colour _Color with its hue turned by _Hue · (i + 1) / _Amount for band i (the last band by the
// full _Hue), plus up to a full turn chosen at random by _RandomLevel / 10 (the random values of a
// band come from _Seed); the randomness also spreads the bands' frequencies and phases. Drawn on
// opaque black, the light times _Alpha (the caller removes the black).
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Amount int 5
#property _ProgressA float 0.0
#property _ProgressB float 50.0
#property _Scale float 0.5
#property _Luminance float 2.0
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 0 0
#property _Angle float 0.0
#property _Alpha float 1.0
#property _Hue float 0.0
#property _RandomLevel float 0.0
#property _Seed float 0.0
#pass 0 blend=off
#include "lib/fbm.glsl"
#include "light_space.glsl"
void main() {
    vec2 p = orvikLightSpace(v_uv, _Angle, _Position.xy);
    p /= vec2(orvikLightSafeDivisor(_Stretch.x, 0.01), orvikLightSafeDivisor(_Stretch.y, 0.01));
    p /= max(_Scale, 0.01) * 2.0;
    float t = _ProgressA + _ProgressB * 0.02;
    int n = clamp(_Amount, 1, 30);
    float rnd = clamp(_RandomLevel, 0.0, 10.0) * 0.1;
    float seed = floor(clamp(_Seed, -1000.0, 1000.0));
    vec3 light = vec3(0.0);
    for (int i = 0; i < 30; ++i) {
        if (i >= n) break;
        float fi = float(i);
        float h1 = orvikLatticeHash(vec3(fi, seed, 1.0));
        float h2 = orvikLatticeHash(vec3(fi, seed, 2.0));
        float h3 = orvikLatticeHash(vec3(fi, seed, 3.0));
        float freq = 1.5 + 0.35 * fi + 3.0 * rnd * h1;
        float shift = 1.7 * fi + 6.2831853 * rnd * h2;
        float centre = 0.6 * ((fi + 0.5) / float(n) - 0.5);
        float y = centre + 0.18 * sin(p.x * freq + t * (0.6 + 0.15 * fi) + shift) +
                  0.06 * sin(p.x * freq * 2.3 - t * 0.9 + 1.3 * shift) +
                  0.1 * (orvikValueNoise(vec3(p.x * 2.0, fi * 3.1, t * 0.3)) - 0.5);
        float d = abs(p.y - y);
        float width = 0.6 + 0.4 * sin(p.x * 3.0 + t + fi);
        float glow = _Luminance * 0.004 / (d + 0.004) * exp(-8.0 * d) * width;
        vec3 c = orvikLightHueTurn(_Color.rgb, _Hue * (fi + 1.0) / float(n) + 360.0 * rnd * h3);
        light += c * glow;
    }
    fragColor = vec4(clamp(light * clamp(_Alpha, 0.0, 1.0), 0.0, 1.0), 1.0);
}
