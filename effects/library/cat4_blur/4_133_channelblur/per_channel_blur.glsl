// Channel blurs with a radius per channel (cat4_blur/4_133_channelblur/).
//
// orvikChannelBlurPick: red of r, green of g, blue of b and alpha of a, all read at uv.
vec4 orvikChannelBlurPick(sampler2D r, sampler2D g, sampler2D b, sampler2D a, vec2 uv) {
    return vec4(texture(r, uv).r, texture(g, uv).g, texture(b, uv).b, texture(a, uv).a);
}

// orvikChannelBlurTaps: one 5-tap binomial step along one axis for the channels that share one tap
// spacing. centre is tex(uv); spacing is the tap spacing in uv units (pixels times one pixel along
// the axis). Every channel of the result is
//     sum over k = -2..2 of w_k * tex(uv + k * spacing),  w = (1, 4, 6, 4, 1) / 16;
// the caller keeps only the channels of the group.
vec4 orvikChannelBlurTaps(sampler2D tex, vec2 uv, vec4 centre, vec2 spacing) {
    vec4 near = texture(tex, uv + spacing) + texture(tex, uv - spacing);
    vec4 far = texture(tex, uv + 2.0 * spacing) + texture(tex, uv - 2.0 * spacing);
    return centre * (6.0 / 16.0) + near * (4.0 / 16.0) + far * (1.0 / 16.0);
}
