// Fractal noise: the cloud and turbulence noises of the fractal-noise generators.
//
// One unit of evolution moves the noise on to the next lattice layer (the layers are blended
// smoothly). Octave i (1, 2, ...) has the weight 1 for i = 1 and f * 0.5^(i-1) * max(1.18 - 0.18 i, 0)
// after it, f being the fraction of a last, partial octave (1 otherwise); each octave is 2.12 times
// finer than the one before. The first octave sets the value, the later ones add
// weight * (octave - 0.5) to it, so six octaves of noise 0.5 stay 0.5.
#include "lib/fbm.glsl"

// The octave frequency ratio and the weight of octave i of `octaves` (a fractional count adds a
// last octave of partial weight).
const float ORVIK_FRACTAL_LACUNARITY = 2.12;
float orvikFractalOctaveWeight(int i, float octaves) {
    if (i == 1) return 1.0;
    float f = octaves - float(i - 1) >= 1.0 ? 1.0 : octaves - floor(octaves);
    return f * pow(0.5, float(i - 1)) * max(1.18 - 0.18 * float(i), 0.0);
}

// The interpolation weight of a lattice cell position t in [0, 1) for a noise type: 0 block (the
// lower lattice value), 1 linear, 2 soft linear (smoothstep), 3 spline (quintic).
float orvikFractalFade(float t, int fade) {
    if (fade <= 0) return 0.0;
    if (fade == 1) return t;
    if (fade == 2) return t * t * (3.0 - 2.0 * t);
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// The noise-space point of texture point uv: about the anchor, x stretched by the width / height
// ratio, turned by `degrees`, divided by the per-axis scale.
vec2 orvikFractalPoint(vec2 uv, vec2 anchor, float ratioWtoH, float degrees, vec2 scale) {
    vec2 d = (uv - anchor) * vec2(ratioWtoH, 1.0);
    float a = radians(degrees);
    float c = cos(a), s = sin(a);
    d = vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    vec2 safe = vec2(abs(scale.x) < 1e-4 ? 1e-4 : scale.x, abs(scale.y) < 1e-4 ? 1e-4 : scale.y);
    return d / safe;
}

// The perspective variant: the noise as a ground plane seen at a slant, rows nearer the far
// edge (top for tilt > 0, bottom for tilt < 0) showing more of the plane.
vec2 orvikFractalPerspective(vec2 uv, float tilt) {
    float y = tilt > 0.0 ? uv.y : 1.0 - uv.y;
    float depth = 1.0 / max(1.0 - abs(tilt) * y, 0.05);
    float along = y * depth;  // distance along the plane
    return vec2(0.5 + (uv.x - 0.5) * depth, tilt > 0.0 ? along : 1.0 - along);
}

// Value noise in [0, 1] at p with the noise type's interpolation across the lattice and a
// smooth blend between the evolution layers floor(z) and floor(z) + 1.
float orvikFractalValue(vec2 p, float z, int fade) {
    vec2 i = floor(p);
    vec2 f = p - i;
    vec2 w = vec2(orvikFractalFade(f.x, fade), orvikFractalFade(f.y, fade));
    float zi = floor(z);
    float zw = orvikFractalFade(z - zi, 2);
    float layer[2];
    for (int k = 0; k < 2; ++k) {
        float lz = zi + float(k);
        float a = orvikLatticeHash(vec3(i, lz));
        float b = orvikLatticeHash(vec3(i + vec2(1, 0), lz));
        float c = orvikLatticeHash(vec3(i + vec2(0, 1), lz));
        float d = orvikLatticeHash(vec3(i + vec2(1, 1), lz));
        layer[k] = mix(mix(a, b, w.x), mix(c, d, w.x), w.y);
    }
    return mix(layer[0], layer[1], zw);
}

// The fractal sum of `octaves` (up to 10) octaves at p: cloud (turbulence false) or turbulence
// (each octave folded, |2 v - 1|). `shift` moves every octave after the first by that much more,
// so the octaves do not line up.
float orvikFractalSum(vec2 p, float z, float octaves, int fade, bool turbulence, vec2 shift) {
    float v = 0.5;
    float freq = 1.0;
    for (int i = 1; i <= 10; ++i) {
        if (octaves <= float(i - 1)) break;
        vec2 q = p * freq + shift * float(i - 1);
        float n = orvikFractalValue(q, z + 31.0 * float(i - 1), fade);
        if (turbulence) n = abs(2.0 * n - 1.0);
        float w = orvikFractalOctaveWeight(i, octaves);
        v = i == 1 ? n : v + w * (n - 0.5);
        freq *= ORVIK_FRACTAL_LACUNARITY;
    }
    return v;
}

// Contrast about 0.5, brightness, inversion (applied first), clamped to [0, 1].
float orvikFractalShape(float v, float contrast, float brightness, int invert) {
    if (invert != 0) v = 1.0 - v;
    return clamp((v - 0.5) * contrast + 0.5 + brightness, 0.0, 1.0);
}

// ---- the lattice-texture form (one pass per octave) ----------------------------------------------

// The lattice value at texel (x, y) of a lattice texture, repeating.
float orvikFractalLatticeTexel(sampler2D lattice, ivec2 t) {
    ivec2 size = textureSize(lattice, 0);
    ivec2 w = ((t % size) + size) % size;
    return texelFetch(lattice, w, 0).r;
}

// The lattice read at lattice point q (texel units, texel centres at integers), interpolated by
// the noise type between the four surrounding texels, repeating.
float orvikFractalLatticeRead(sampler2D lattice, vec2 q, int fade) {
    vec2 i = floor(q);
    vec2 f = q - i;
    ivec2 t = ivec2(i);
    vec2 w = vec2(orvikFractalFade(f.x, fade), orvikFractalFade(f.y, fade));
    float a = orvikFractalLatticeTexel(lattice, t);
    float b = orvikFractalLatticeTexel(lattice, t + ivec2(1, 0));
    float c = orvikFractalLatticeTexel(lattice, t + ivec2(0, 1));
    float d = orvikFractalLatticeTexel(lattice, t + ivec2(1, 1));
    return mix(mix(a, b, w.x), mix(c, d, w.x), w.y);
}

// One octave added to the accumulated noise `bottom`: the first octave (weight 1) sets the value.
float orvikFractalAccumulate(float bottom, float octave, float weight) {
    return weight >= 1.0 ? octave : clamp(bottom + weight * (octave - 0.5), 0.0, 1.0);
}

// A lattice layer of a noise picture: its four channels are four lattices, evolution e blends
// channel floor(e) mod 4 into the next one with the noise type's weight.
float orvikFractalPictureLattice(vec4 texel, float e, int fade) {
    float k = mod(floor(e), 4.0);
    float w = orvikFractalFade(e - floor(e), fade);
    float a = k < 0.5 ? texel.r : k < 1.5 ? texel.g : k < 2.5 ? texel.b : texel.a;
    float b = k < 0.5 ? texel.g : k < 1.5 ? texel.b : k < 2.5 ? texel.a : texel.r;
    return mix(a, b, w);
}

// A hashed lattice layer at texel t for evolution e (layers floor(e) and floor(e) + 1, blended
// smoothly).
float orvikFractalHashLattice(ivec2 t, float e) {
    float zi = floor(e);
    float w = orvikFractalFade(e - zi, 2);
    return mix(orvikLatticeHash(vec3(vec2(t), zi)), orvikLatticeHash(vec3(vec2(t), zi + 1.0)), w);
}

// One step of the lattice smoothing: a 9-tap binomial blur along `axis` with taps spread over
// +-radius texels, repeating. The tap offsets are rounded away from the centre alike on both
// sides, so the blur does not move the lattice.
float orvikFractalSmoothLattice(sampler2D lattice, ivec2 t, ivec2 axis, float radius) {
    const float weights[9] = float[9](1.0, 8.0, 28.0, 56.0, 70.0, 56.0, 28.0, 8.0, 1.0);
    float sum = 0.0;
    for (int k = -4; k <= 4; ++k) {
        int o = int(sign(float(k)) * floor(abs(float(k)) * radius / 4.0 + 0.5));
        sum += weights[k + 4] * orvikFractalLatticeTexel(lattice, t + axis * o);
    }
    return sum / 256.0;
}
