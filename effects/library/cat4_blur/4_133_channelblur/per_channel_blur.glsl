// Channel blurs with a radius per channel (cat4_blur/4_133_channelblur/).
//
// orvikChannelBlurPick: red of r, green of g, blue of b and alpha of a, all read at uv.
vec4 orvikChannelBlurPick(sampler2D r, sampler2D g, sampler2D b, sampler2D a, vec2 uv) {
    return vec4(texture(r, uv).r, texture(g, uv).g, texture(b, uv).b, texture(a, uv).a);
}

// orvikChannelBlurStep: one 5-tap binomial step along one axis, each channel with its own spacing.
// axis is one pixel along the blur direction in uv units; offsets[c] the tap spacing of channel c in
// pixels. Channel c of the result is
//     sum over k = -2..2 of w_k * tex(uv + k * offsets[c] * axis)[c],  w = (1, 4, 6, 4, 1) / 16,
// while the step index i is below iterations[c]; from there on channel c is tex(uv)[c], unchanged.
vec4 orvikChannelBlurStep(sampler2D tex, vec2 uv, vec2 axis, ivec4 iterations, int i, vec4 offsets) {
    vec4 centre = texture(tex, uv);
    vec4 sum = centre * (6.0 / 16.0);
    for (int k = 1; k <= 2; ++k) {
        float w = (k == 1) ? (4.0 / 16.0) : (1.0 / 16.0);
        for (int c = 0; c < 4; ++c) {
            vec2 d = axis * (float(k) * offsets[c]);
            sum[c] += w * (texture(tex, uv + d)[c] + texture(tex, uv - d)[c]);
        }
    }
    return mix(centre, sum, vec4(lessThan(ivec4(i), iterations)));
}
