// Colour-key mattes of straight colours in [0, 1]. A matte m is 1 where the pixel is kept, 0
// where it is keyed out; the keyed picture is the input with its alpha multiplied by m.

// The largest channel difference of c from the key colour, in 8-bit levels (0..255).
float orvikKeyDistanceMax(vec3 c, vec3 key) {
    vec3 d = abs(c - key);
    return max(max(d.r, d.g), d.b) * 255.0;
}
// The root mean square channel difference of c from the key colour, in [0, 1].
float orvikKeyDistanceRms(vec3 c, vec3 key) { return length(c - key) * 0.57735026918962576; }

// The matte for a distance d and a tolerance tol, both in 8-bit levels: hard, keyed out within
// tol (half a level of slack for the 8-bit rounding of the key colour); with `soft`, a linear
// ramp from 0 at d = tol to 1 at d = 2 tol + 1.
float orvikKeyToleranceMatte(float d, float tol, bool soft) {
    if (soft) return clamp((d - tol) / (tol + 1.0), 0.0, 1.0);
    return d < tol + 0.5 ? 0.0 : 1.0;
}

// The matte of a threshold and a feather on a distance in [0, 1]: a linear ramp from 0 at
// d = threshold to 1 at d = threshold + feather.
float orvikKeyFeatherMatte(float d, float threshold, float feather) {
    return clamp((d - threshold) / max(feather, 1e-4), 0.0, 1.0);
}

// The keyed picture of src with the matte m. `fade` removes the key colour's fringe: a partly
// kept pixel is read as m parts foreground over 1 - m parts key colour, and the key's share is
// taken out of its colour. `invert` keeps what the matte removes (its fringe colour unchanged).
vec4 orvikKeyApply(vec4 src, vec3 key, float m, bool fade, bool invert) {
    vec3 rgb = src.rgb;
    if (fade && !invert) rgb = m > 0.0 ? clamp((rgb - (1.0 - m) * key) / m, 0.0, 1.0) : rgb;
    if (invert) m = 1.0 - m;
    return vec4(rgb, src.a * m);
}
