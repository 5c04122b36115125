// The roughened outline of a layer: the blurred coverage of the layer (0 outside, 1 well inside)
// cut at a threshold that the noise moves about one half, with a ramp of width 1 / sharpen.
// The threshold stays within [0.5 / s, 1 - 0.5 / s], so a coverage of 1 keeps the pixel whole and a
// coverage of 0 removes it: only pixels near the outline change.
float orvikRoughenCoverage(float blurred, float noise, float sharpen, float influence) {
    float s = max(sharpen, 1.0);
    float t = 0.5 + (noise - 0.5) * clamp(influence, 0.0, 1.0) * (1.0 - 1.0 / s);
    return clamp((blurred - t) * s + 0.5, 0.0, 1.0);
}

// Where the noise is read: stretched about the centre, along x for a positive ratio and along y
// for a negative one, by 1 + |ratio|.
vec2 orvikRoughenNoiseUV(vec2 uv, float ratio) {
    vec2 stretch = vec2(1.0 + max(ratio, 0.0), 1.0 + max(-ratio, 0.0));
    return 0.5 + (uv - 0.5) / stretch;
}

// The layer with its alpha cut by the roughened coverage.
vec4 orvikRoughenEdges(vec4 layer, float blurred, float noise, float sharpen, float influence) {
    return vec4(layer.rgb, layer.a * orvikRoughenCoverage(blurred, noise, sharpen, influence));
}
