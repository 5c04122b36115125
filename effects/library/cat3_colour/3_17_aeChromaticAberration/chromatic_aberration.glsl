// The chromatic aberration of cat3_colour/3_17_aeChromaticAberration/: the red, green and blue
// channels read from the input shifted horizontally by their own amounts.

// Each amount is in pixels of the input texture (texel.x = 1 / input width); a positive amount moves
// its channel to the right (the channel at x comes from x - amount), a negative one to the left.
// Reads beyond the left or right edge repeat the edge pixel (the read is clamped to the centres of
// the edge pixels), so a shifted channel never pulls in black.
// Colours shift premultiplied: channel k is (colour_k * alpha) of its own read; the alpha is the
// largest alpha of the three reads and the result is straight again (transparent black at alpha 0),
// so a channel shifted onto a transparent area shows there at its own coverage.
vec4 orvikChromaticAberration(sampler2D tex, vec2 uv, vec4 texel, vec3 amounts) {
    float lo = 0.5 * texel.x, hi = 1.0 - 0.5 * texel.x;
    vec4 r = texture(tex, vec2(clamp(uv.x - amounts.r * texel.x, lo, hi), uv.y));
    vec4 g = texture(tex, vec2(clamp(uv.x - amounts.g * texel.x, lo, hi), uv.y));
    vec4 b = texture(tex, vec2(clamp(uv.x - amounts.b * texel.x, lo, hi), uv.y));
    float a = max(max(r.a, g.a), b.a);
    if (a <= 0.0) return vec4(0.0);
    return vec4(clamp(vec3(r.r * r.a, g.g * g.a, b.b * b.a) / a, 0.0, 1.0), a);
}
