// Separable Gaussian steps of the category-4 blurs: one axis per call, edge pixels repeated.

// The 7-tap binomial step (1 6 15 20 15 6 1) / 64 of tex at uv along axis, the taps `spread`
// texels apart; reads outside the image take the edge pixel, so the border does not darken.
vec4 orvikGauss7Step(sampler2D tex, vec2 uv, vec4 texelSize, vec2 axis, float spread) {
    const float w[4] = float[4](20.0 / 64.0, 15.0 / 64.0, 6.0 / 64.0, 1.0 / 64.0);
    vec2 texel = texelSize.xy;
    vec2 stepUv = axis * texel * spread;
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - texel * 0.5;
    vec4 sum = texture(tex, uv) * w[0];
    for (int j = 1; j <= 3; ++j) {
        vec2 d = stepUv * float(j);
        sum += (texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi))) * w[j];
    }
    return sum;
}

// The 5-tap binomial step (1 4 6 4 1) / 16 of tex at uv along axis, the taps `spread` texels
// apart, edge pixels repeated as above.
vec4 orvikGauss5Step(sampler2D tex, vec2 uv, vec4 texelSize, vec2 axis, float spread) {
    const float w[3] = float[3](6.0 / 16.0, 4.0 / 16.0, 1.0 / 16.0);
    vec2 texel = texelSize.xy;
    vec2 stepUv = axis * texel * spread;
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - texel * 0.5;
    vec4 sum = texture(tex, uv) * w[0];
    for (int j = 1; j <= 2; ++j) {
        vec2 d = stepUv * float(j);
        sum += (texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi))) * w[j];
    }
    return sum;
}
