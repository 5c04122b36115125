// The light glow's one-direction Gaussian of standard deviation `sigma` pixels of the target. The
// kernel reaches 3 sigma on each side with n = clamp(ceil(1.5 sigma), 1, 12) reads per side spaced
// 3 sigma / n apart (bilinear reads between pixels), weights exp(-x^2 / (2 sigma^2)) normalised
// with the centre's. A sigma below a third of a pixel reads the centre only (n = 0).
// An input that is already smooth (blurred by sigma or more in this direction) carries nothing that
// reads spaced 3 sigma / ORVIK_LIGHT_GLOW_SMOOTH_READS (0.6 sigma) would alias: the variant
// ORVIK_LIGHT_GLOW_SMOOTH_INPUT reads at most that many per side, at the same reach and with the
// same weights. The bound of the loops is a constant of the variant, not a uniform, because a
// rasteriser that runs loops under execution masks (llvmpipe) pays for every iteration up to the
// constant bound. The weights are worked out once per vertex (orvikLightGlowVertex, flat
// outputs), the reads per pixel (orvikLightGlowReads).
#define ORVIK_LIGHT_GLOW_SMOOTH_READS 5
#ifdef ORVIK_LIGHT_GLOW_SMOOTH_INPUT
#define ORVIK_LIGHT_GLOW_MAX_READS ORVIK_LIGHT_GLOW_SMOOTH_READS
#else
#define ORVIK_LIGHT_GLOW_MAX_READS 12
#endif
#ifdef ORVIK_VERTEX
// The shared vertex stage, plus weights[k] = the weight of the reads 4k + 1 ... 4k + 4 on each
// side, info = (centre weight, spacing in pixels, n, 0).
void orvikLightGlowVertex(float sigma, out vec4 weights[3], out vec4 info) {
    mat4 m = orvik_ObjectToWorld();
    vec4 wp = m * vec4(a_position, 1.0);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    gl_Position = _MatrixVP * wp;
    float w[12];
    for (int i = 0; i < 12; ++i) w[i] = 0.0;
    int n = 0;
    float spacing = 0.0;
    float total = 1.0;
    if (sigma >= 0.34) {
        n = min(int(clamp(ceil(1.5 * sigma), 1.0, 12.0)), ORVIK_LIGHT_GLOW_MAX_READS);
        spacing = 3.0 * sigma / float(n);
        float inv = -0.5 / (sigma * sigma);
        for (int i = 0; i < ORVIK_LIGHT_GLOW_MAX_READS; ++i) {
            if (i >= n) break;
            float x = float(i + 1) * spacing;
            w[i] = exp(x * x * inv);
            total += 2.0 * w[i];
        }
    }
    for (int k = 0; k < 3; ++k)
        weights[k] = vec4(w[4 * k], w[4 * k + 1], w[4 * k + 2], w[4 * k + 3]) / total;
    info = vec4(1.0 / total, spacing, float(n), 0.0);
}
#endif

#ifdef ORVIK_FRAGMENT
// The reads along `texel` (one target pixel in texture coordinates along the blur's direction).
vec4 orvikLightGlowReads(sampler2D tex, vec2 uv, vec2 texel, vec4 weights[3], vec4 info) {
    vec4 sum = info.x * texture(tex, uv);
    int n = int(info.z);
    vec2 d = texel * info.y;
    for (int i = 0; i < ORVIK_LIGHT_GLOW_MAX_READS; ++i) {
        if (i >= n) break;
        vec2 o = d * float(i + 1);
        sum += weights[i / 4][i % 4] * (texture(tex, uv + o) + texture(tex, uv - o));
    }
    return sum;
}
#endif
