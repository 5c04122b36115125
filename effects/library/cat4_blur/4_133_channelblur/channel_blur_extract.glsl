// The assembly passes of the channel blurs that blur each channel on its own
// (cat4_blur/4_133_channelblur/, versions 5 and 6). Values are 0..1 texture levels.

// Four single-channel textures, each holding its channel in the first component as the extraction
// wrote it: colour premultiplied by alpha (r a, g a, b a) and the alpha itself, each blurred or not.
// The result is straight colour again: c / a per colour channel, at most 1, and (0, 0, 0, 0) where
// the alpha is 0.
vec4 orvikChannelBlurAssemble(float r, float g, float b, float a) {
    if (a <= 0.0) return vec4(0.0);
    return vec4(min(vec3(r, g, b) / a, vec3(1.0)), a);
}

// base with its component `channel` (0 red .. 3 alpha) replaced by that component of source.
vec4 orvikChannelBlurReplace(vec4 base, vec4 source, int channel) {
    vec4 result = base;
    result[channel] = source[channel];
    return result;
}
