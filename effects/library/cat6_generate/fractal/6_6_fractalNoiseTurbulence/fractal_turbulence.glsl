// Turbulent fractal noise built octave by octave: the folded octaves |2n - 1| weighted 0.5^k
// and normalised by the total weight of the complexity, over lattice textures of one or two
// channels. The shared pieces (layer point, shaping, hashed lattice, single-pass sum) are those of
// fractal_noise.glsl, which this file includes.
#include "fractal_noise.glsl"

// The fold that makes a noise in [0, 1] turbulent: 0 on the mid value, 1 at both ends.
float orvikTurbFold(float n) { return abs(2.0 * n - 1.0); }

// The weight of octave k (0 first) for a complexity of `iterations` octaves: 0.5^k, the last
// octave scaled by the fraction of the complexity, 0 beyond it.
float orvikTurbOctaveWeight(float iterations, int k) {
    float left = iterations - float(k);
    if (left <= 0.0) return 0.0;
    return exp2(-float(k)) * min(left, 1.0);
}

// The sum of every octave's weight (the value a sum of folds that are all 1 reaches).
float orvikTurbTotalWeight(float iterations) {
    float total = 0.0;
    for (int k = 0; k < 16; ++k) total += orvikTurbOctaveWeight(iterations, k);
    return max(total, 1.0e-6);
}

// A lattice texture of up to four channels read at lattice point q (texel units, texel centres
// at integers), repeating, the four texels around q blended with smoothstep weights (so the
// texture's own filtering does not matter). fractal_noise.glsl's orvikFractalLatticeRead is
// the one-channel form with a choice of interpolation.
vec4 orvikTurbLatticeRead(sampler2D lattice, vec2 q) {
    ivec2 size = textureSize(lattice, 0);
    vec2 i = floor(q);
    vec2 f = q - i;
    vec2 u = vec2(orvikFractalFade(f.x, 2), orvikFractalFade(f.y, 2));
    ivec2 t = ivec2(i);
    ivec2 t0 = ((t % size) + size) % size;
    ivec2 t1 = (((t + 1) % size) + size) % size;
    vec4 a = texelFetch(lattice, ivec2(t0.x, t0.y), 0);
    vec4 b = texelFetch(lattice, ivec2(t1.x, t0.y), 0);
    vec4 c = texelFetch(lattice, ivec2(t0.x, t1.y), 0);
    vec4 d = texelFetch(lattice, ivec2(t1.x, t1.y), 0);
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}
