// Separable Gaussian steps of the category-4 blurs: one axis per call, edge pixels repeated.

// The 7-tap binomial step (1 6 15 20 15 6 1) / 64 of tex at uv, the taps stepUv apart (in UV);
// every read is clamped to [lo, hi], the centres of the edge pixels, so the border does not darken.
vec4 orvikGauss7Taps(sampler2D tex, vec2 uv, vec2 stepUv, vec2 lo, vec2 hi) {
    const float w[4] = float[4](20.0 / 64.0, 15.0 / 64.0, 6.0 / 64.0, 1.0 / 64.0);
    vec4 sum = texture(tex, clamp(uv, lo, hi)) * w[0];
    for (int j = 1; j <= 3; ++j) {
        vec2 d = stepUv * float(j);
        sum += (texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi))) * w[j];
    }
    return sum;
}

// The 5-tap binomial step (1 4 6 4 1) / 16, read as orvikGauss7Taps reads.
vec4 orvikGauss5Taps(sampler2D tex, vec2 uv, vec2 stepUv, vec2 lo, vec2 hi) {
    const float w[3] = float[3](6.0 / 16.0, 4.0 / 16.0, 1.0 / 16.0);
    vec4 sum = texture(tex, clamp(uv, lo, hi)) * w[0];
    for (int j = 1; j <= 2; ++j) {
        vec2 d = stepUv * float(j);
        sum += (texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi))) * w[j];
    }
    return sum;
}

// The 7-tap step of tex at uv along axis, the taps `spread` texels apart (texelSize = the
// texture's _TexelSize), edge pixels repeated.
vec4 orvikGauss7Step(sampler2D tex, vec2 uv, vec4 texelSize, vec2 axis, float spread) {
    vec2 texel = texelSize.xy;
    return orvikGauss7Taps(tex, uv, axis * texel * spread, texel * 0.5, vec2(1.0) - texel * 0.5);
}

// The 5-tap step of tex at uv along axis, the taps `spread` texels apart, edge pixels repeated.
vec4 orvikGauss5Step(sampler2D tex, vec2 uv, vec4 texelSize, vec2 axis, float spread) {
    vec2 texel = texelSize.xy;
    return orvikGauss5Taps(tex, uv, axis * texel * spread, texel * 0.5, vec2(1.0) - texel * 0.5);
}
