// The light glow's one-direction Gaussian. `texel` is one pixel of the target along the blur's
// direction (in texture coordinates), `sigma` the standard deviation in those pixels. The kernel
// reaches 3 sigma on each side with n = clamp(ceil(1.5 sigma), 1, 12) taps per side spaced
// 3 sigma / n apart (bilinear reads between pixels), weights exp(-x^2 / (2 sigma^2)) normalised.
// A sigma below a third of a pixel reads the centre only.
vec4 orvikLightGlowGauss(sampler2D tex, vec2 uv, vec2 texel, float sigma) {
    vec4 centre = texture(tex, uv);
    if (!(sigma >= 0.34)) return centre;
    int n = int(clamp(ceil(1.5 * sigma), 1.0, 12.0));
    float spacing = 3.0 * sigma / float(n);
    float inv = -0.5 / (sigma * sigma);
    vec4 sum = centre;
    float total = 1.0;
    for (int i = 1; i <= 12; ++i) {
        if (i > n) break;
        float x = float(i) * spacing;
        float w = exp(x * x * inv);
        vec2 d = texel * x;
        sum += w * (texture(tex, uv + d) + texture(tex, uv - d));
        total += 2.0 * w;
    }
    return sum / total;
}
