// The water patterns of category 6 (cat6_generate/water/): their pattern space, random values,
// animated cells, the iterated caustic of crossing waves, and the tone that turns a pattern value
// into the two pattern colours. Time is the series' evolution (the integrated speed plus phase).
#include "lib/fbm.glsl"

// The pattern point of a texture coordinate: centred, x widened by the target's width / height so
// the pattern is not squeezed, divided by the noise size and the per-axis stretch, shifted by the
// anchor.
vec2 orvikWaterSpace(vec2 uv, float tileSize, vec2 stretch, vec2 anchor) {
    vec2 q = (uv - 0.5) * vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 s = mix(stretch, vec2(1e-3), lessThan(abs(stretch), vec2(1e-3)));
    return q / (max(tileSize, 1e-3) * s) + anchor;
}

// Two random values in [0, 1) of a lattice cell: its lattice hash shifted by the texel of the
// random picture the cell falls on (the picture repeats).
vec2 orvikWaterRandom(sampler2D noise, vec2 cell) {
    ivec2 ts = max(textureSize(noise, 0), ivec2(1));
    vec4 n = texelFetch(noise, ivec2(mod(cell, vec2(ts))), 0);
    return fract(n.xy + vec2(orvikLatticeHash(vec3(cell, 7.0)), orvikLatticeHash(vec3(cell, 13.0))));
}

// The distance (cell units) from p to the nearest of the animated cell points, each circling its
// cell at its own phase.
float orvikWaterCellDistance(sampler2D noise, vec2 p, float time) {
    vec2 base = floor(p);
    float best = 8.0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            vec2 cell = base + vec2(float(i), float(j));
            vec2 r = orvikWaterRandom(noise, cell);
            vec2 point = cell + 0.5 + 0.4 * sin(6.2831853 * (r + time * (0.2 + 0.3 * r.yx)));
            best = min(best, length(point - p));
        }
    return best;
}

// The iterated caustic of crossing waves (bright threads where waves focus), 0..1: `iterations`
// (1 to 20) steps of a point carried by sines of itself and time; `focus` narrows the threads.
float orvikWaterCaustic(vec2 p, float time, int iterations, float focus) {
    vec2 q = mod(p * 6.2831853, 6.2831853) - 250.0;
    vec2 i = q;
    float c = 1.0;
    float inten = 0.005 * max(focus, 0.05);
    int n = clamp(iterations, 1, 20);
    for (int k = 0; k < 20; ++k) {
        if (k >= n) break;
        float t = time * (1.0 - 3.5 / float(k + 1));
        i = q + vec2(cos(t - i.x) + sin(t + i.y), sin(t - i.y) + cos(t + i.x));
        c += 1.0 / length(vec2(q.x / (sin(i.x + t) / inten), q.y / (cos(i.y + t) / inten)));
    }
    c /= float(n);
    c = 1.17 - pow(c, 1.4);
    return clamp(pow(abs(c), 8.0), 0.0, 1.0);
}

// Brightness added, contrast about mid-grey (0.4 leaves the value as it is), optional inversion;
// then value 1 is colour A and value 0 colour B, alpha between theirs.
vec4 orvikWaterTone(float v, float brightness, float contrast, int invert, vec4 colorA, vec4 colorB) {
    v = clamp((v - 0.5) * (contrast / 0.4) + 0.5 + brightness, 0.0, 1.0);
    if (invert != 0) v = 1.0 - v;
    return mix(colorB, colorA, v);
}

// Layer k (0, 1, ...) of the glare ripples, 0..1: a caustic of `steps` steps, each layer finer,
// faster and narrower than the one before; `density` over `size` the wave scale.
float orvikWaterGlareLayer(vec2 p, int k, float density, float size, float time, int steps) {
    float fk = float(k);
    vec2 q = p * max(density, 0.05) * 0.5 / max(size, 0.05) * (1.0 + 0.6 * fk) + vec2(3.1, 1.7) * fk;
    return orvikWaterCaustic(q, time * (1.0 + 0.15 * fk), steps, 1.0 + 0.5 * fk);
}

// Glare ripples, 0..1 before the exposure: the weighted mean of `layers` (1 to 20) glare layers,
// each with 0.7 of the weight of the one before.
float orvikWaterGlare(vec2 p, int layers, float density, float size, float time, int steps) {
    float v = 0.0, weight = 1.0, total = 0.0;
    int n = clamp(layers, 1, 20);
    for (int k = 0; k < 20; ++k) {
        if (k >= n) break;
        v += weight * orvikWaterGlareLayer(p, k, density, size, time, steps);
        total += weight;
        weight *= 0.7;
    }
    return v / total;
}

// Silk threads, about 0..1: `layers` (1 to 32) layers of fine lines (layer k at 1 + k / 4 lines
// per unit) bent by a value noise scaled by `breakage`, each a thread where its sine exceeds
// 1 - 2 / ratio (a larger ratio leaves thinner threads); the mean of the layers times 3.
float orvikWaterSilk(vec2 q, int layers, float ratio, float breakage, float time) {
    int n = clamp(layers, 1, 32);
    float edge = 1.0 - 2.0 / max(ratio, 3.0);
    float v = 0.0;
    for (int k = 0; k < 32; ++k) {
        if (k >= n) break;
        float fk = float(k);
        float bend = orvikValueNoise(vec3(q * (0.5 + 0.1 * fk), time * 0.3 + fk * 1.7)) - 0.5;
        float s = sin(6.2831853 * (q.y * (1.0 + 0.25 * fk) + q.x * 0.2 * sin(fk) + breakage * 0.25 * bend));
        v += smoothstep(edge, 1.0, s);
    }
    return v * 3.0 / float(n);
}
