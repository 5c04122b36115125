// Turbulent fractal noise: the folded octaves |2n - 1| of a noise summed with halving weights,
// for the single-pass turbulence and the octave-by-octave versions over a lattice texture.
// Needs lib/fbm.glsl (orvikLatticeHash, orvikValueNoise) included before it.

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

// A layer point in noise space: centred on (0.5, 0.5), x widened by the width / height ratio,
// turned by `degrees` about the centre.
vec2 orvikTurbPoint(vec2 uv, float ratioWtoH, float degrees) {
    vec2 p = (uv - vec2(0.5)) * vec2(ratioWtoH, 1.0);
    float a = radians(degrees);
    float c = cos(a), s = sin(a);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

// Inversion, contrast about the mid value and brightness of a noise value, clamped to [0, 1].
float orvikTurbShape(float v, int invert, float contrast, float brightness) {
    if (invert != 0) v = 1.0 - v;
    return clamp((v - 0.5) * contrast + 0.5 + brightness, 0.0, 1.0);
}

// The single-pass turbulence at noise point p (lattice cells at scale 1): octave k at frequency
// 2.12^k / scale, moved by the anchor (in cells) and, with perspective, by a further
// 1 + 0.5 + ... per octave; evolution is the noise's third axis. Normalised to [0, 1].
float orvikTurbSinglePass(vec2 p, vec2 anchor, float scale, float iterations, float evolution, bool perspective) {
    float freq = 1.0 / max(scale, 1.0e-3);
    vec2 offset = anchor;
    float drift = 1.0;
    float sum = 0.0;
    for (int k = 0; k < 16; ++k) {
        float w = orvikTurbOctaveWeight(iterations, k);
        if (w <= 0.0) break;
        vec3 q = vec3((p + offset) * freq * 4.0 + vec2(float(k) * 17.31, float(k) * 9.73), evolution + float(k) * 3.1);
        sum += w * orvikTurbFold(orvikValueNoise(q));
        if (perspective) {
            offset += vec2(drift);
            drift *= 0.5;
        }
        freq *= 2.12;
    }
    return sum / orvikTurbTotalWeight(iterations);
}

// A lattice texture read at lattice point q (texel units), repeating, the four texels around q
// blended with smoothstep weights (so point or linear filtering of the texture do not matter).
vec4 orvikTurbLatticeRead(sampler2D lattice, vec2 q) {
    ivec2 size = textureSize(lattice, 0);
    vec2 i = floor(q - 0.5);
    vec2 f = q - 0.5 - i;
    vec2 u = f * f * (3.0 - 2.0 * f);
    ivec2 i0 = ivec2(mod(i, vec2(size)));
    ivec2 i1 = ivec2(mod(i + 1.0, vec2(size)));
    vec4 a = texelFetch(lattice, ivec2(i0.x, i0.y), 0);
    vec4 b = texelFetch(lattice, ivec2(i1.x, i0.y), 0);
    vec4 c = texelFetch(lattice, ivec2(i0.x, i1.y), 0);
    vec4 d = texelFetch(lattice, ivec2(i1.x, i1.y), 0);
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}
