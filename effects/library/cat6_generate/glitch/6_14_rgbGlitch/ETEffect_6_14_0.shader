// RGB glitch. Horizontal bands of height 0.01 + _ProgressD / 4 of the layer; the glitch steps six
// times per unit of _Progress, and in each step about half the bands jump sideways by up to
// _ProgressB x 5 % of the layer. Red and blue split apart from green by _ProgressB x 0.4 %,
// breathing with _Progress. Reads beyond the layer are transparent (pass 0) or mirrored (pass 1).
#property _InputTex texture black
#property _ProgressD float 0.1
#property _ProgressB float 0.5
#property _ProgressA float 0
#property _Mode int 0
#property _Speed float 0.5
#property _Progress float 0
#common
#include "lib/fbm.glsl"
#include "lib/sampling.glsl"
vec4 rgbGlitch(vec2 uv, bool mirrored) {
    float bandH = 0.01 + clamp(_ProgressD, 0.0, 1.4) * 0.25;
    float tick = floor(_Progress * 6.0);
    float band = floor(uv.y / bandH + orvikLatticeHash(vec3(tick, 3.0, 0.0)));
    float on = step(0.5, orvikLatticeHash(vec3(band, tick, 1.0)));
    float strength = clamp(_ProgressB, 0.0, 100.0);
    float s = (orvikLatticeHash(vec3(band, tick, 2.0)) - 0.5) * 2.0 * strength * 0.05 * on;
    float split = strength * 0.004 * (0.75 + 0.25 * sin(_Progress * 7.0));
    vec2 p = uv + vec2(s, 0.0);
    vec4 bound = vec4(-1.0e6, -1.0e6, 1.0e6, 1.0e6);
    vec4 r, g, b;
    if (mirrored) {
        r = orvikTileRepeatSample(_InputTex, p + vec2(split, 0.0), 2, 0.0, 0.0, bound, vec2(0.0));
        g = orvikTileRepeatSample(_InputTex, p, 2, 0.0, 0.0, bound, vec2(0.0));
        b = orvikTileRepeatSample(_InputTex, p - vec2(split, 0.0), 2, 0.0, 0.0, bound, vec2(0.0));
    } else {
        r = orvikSampleInside(_InputTex, p + vec2(split, 0.0));
        g = orvikSampleInside(_InputTex, p);
        b = orvikSampleInside(_InputTex, p - vec2(split, 0.0));
    }
    return vec4(r.r, g.g, b.b, max(g.a, max(r.a, b.a)));
}
#pass 0 blend=off
void main() { fragColor = rgbGlitch(v_uv, false); }
#pass 1 blend=off
void main() { fragColor = rgbGlitch(v_uv, true); }
