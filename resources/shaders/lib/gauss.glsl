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

// A symmetric step over whole texels of tex at `pixel` (ivec2(gl_FragCoord.xy) of a full draw
// into a target of tex's own size), one unfiltered read per texel: weights.x there, weights[j]
// at offsets[j - 1] texels either side along axis (offsets whole numbers); reads clamped to the
// edge texels, so the border does not darken. The offsets and weights come from the caller,
// worked out once per pass.
vec4 orvikGaussTexels7(sampler2D tex, ivec2 pixel, ivec2 axis, vec3 offsets, vec4 weights) {
    ivec2 last = textureSize(tex, 0) - 1;
    ivec2 p = clamp(pixel, ivec2(0), last);
    ivec2 d1 = axis * int(offsets.x), d2 = axis * int(offsets.y), d3 = axis * int(offsets.z);
    return texelFetch(tex, p, 0) * weights.x +
           (texelFetch(tex, clamp(p + d1, ivec2(0), last), 0) + texelFetch(tex, clamp(p - d1, ivec2(0), last), 0)) * weights.y +
           (texelFetch(tex, clamp(p + d2, ivec2(0), last), 0) + texelFetch(tex, clamp(p - d2, ivec2(0), last), 0)) * weights.z +
           (texelFetch(tex, clamp(p + d3, ivec2(0), last), 0) + texelFetch(tex, clamp(p - d3, ivec2(0), last), 0)) * weights.w;
}

// The same with two pairs (the 5-tap steps).
vec4 orvikGaussTexels5(sampler2D tex, ivec2 pixel, ivec2 axis, vec2 offsets, vec3 weights) {
    ivec2 last = textureSize(tex, 0) - 1;
    ivec2 p = clamp(pixel, ivec2(0), last);
    ivec2 d1 = axis * int(offsets.x), d2 = axis * int(offsets.y);
    return texelFetch(tex, p, 0) * weights.x +
           (texelFetch(tex, clamp(p + d1, ivec2(0), last), 0) + texelFetch(tex, clamp(p - d1, ivec2(0), last), 0)) * weights.y +
           (texelFetch(tex, clamp(p + d2, ivec2(0), last), 0) + texelFetch(tex, clamp(p - d2, ivec2(0), last), 0)) * weights.z;
}
