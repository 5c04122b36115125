// Polar coordinates (cat1_distort/transform/1_23_polarCoordinates/ and 1_24_polarCoordinate/):
// the picture wrapped around a centre, its columns becoming the turn and its rows the rings. A
// point d from the centre (x to the right, y up) lies at the turn a = atan(d.y, d.x) / 2π (0 at
// the right, counter-clockwise, in [0, 1)); the picture is read at (u, v) = (the repeated turn,
// the ring between the inner radius (v = 0) and the outer one (v = 1)), transparent off the rings.

// The turn of d in [0, 1), plus `turns` (a whole number of turns changes nothing).
float orvikPolarTurn(vec2 d, float turns) {
    return fract(atan(d.y, d.x) / 6.283185307179586 + turns);
}

// The column u of a turn a repeated n times around: each repeat runs 0 to 1, or with mirror the
// odd repeats run back (1 to 0), so that neighbouring repeats meet edge to edge.
float orvikPolarRepeat(float a, float n, bool mirror) {
    float t = a * n;
    if (!mirror) return fract(t);
    float m = mod(t, 2.0);
    return m <= 1.0 ? m : 2.0 - m;
}

// The ring v of a distance r (outer radius 1) with the inner radius `inner` at v = 0.
float orvikPolarRing(float r, float inner) { return (r - inner) / max(1.0 - inner, 1e-4); }

// The clip of the outer rings: 1 up to v = 1 - clip, falling linearly to 0 over `feather`
// (a hard edge without feather).
float orvikPolarClip(float v, float clip, float feather) {
    float edge = 1.0 - clip;
    if (feather > 0.0) return clamp((edge - v) / feather, 0.0, 1.0);
    return v <= edge ? 1.0 : 0.0;
}

// The picture at (u, v) with its alpha times the clip; transparent for v outside [0, 1].
vec4 orvikPolarRead(sampler2D tex, float u, float v, float clipWeight) {
    if (v < 0.0 || v > 1.0) return vec4(0.0);
    vec4 c = texture(tex, vec2(u, v));
    return vec4(c.rgb, c.a * clipWeight);
}
