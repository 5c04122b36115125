// The wrapping offset of the offset effects (category 1, 1_4): the picture's content shifted by
// a fraction of the picture, repeating around its edges, the wrap seams softened by a feather.

// The 1D weight of a wrapped coordinate s in [0, 1) against its mirror 1 - s across the seam at
// 0 / 1: within halfWidth of the seam the two are cross-faded, 1/2 each on the seam and the own
// read alone from halfWidth on (halfWidth 0: the own read everywhere).
float orvikOffsetOwnWeight(float s, float halfWidth) {
    float d = min(s, 1.0 - s);
    return d < halfWidth ? 0.5 + 0.5 * d / halfWidth : 1.0;
}

// The output at texture point uv (y up) of the picture shifted by `shift` (fractions of the
// picture, x right, y down) and wrapped. feather (0 to 1) softens the seams where the picture
// meets its own repetition: a band of feather / 2 of the picture on each side of a seam mixes
// every point with its mirror across the seam, per axis (four reads where both axes mix).
vec4 orvikOffsetSample(sampler2D tex, vec2 uv, vec2 shift, float feather) {
    vec2 s = fract(uv - vec2(shift.x, -shift.y));
    float halfWidth = 0.5 * clamp(feather, 0.0, 1.0);
    float wx = orvikOffsetOwnWeight(s.x, halfWidth);
    float wy = orvikOffsetOwnWeight(s.y, halfWidth);
    vec2 m = 1.0 - s;
    vec4 c = wx * wy * texture(tex, s);
    if (wx < 1.0) c += (1.0 - wx) * wy * texture(tex, vec2(m.x, s.y));
    if (wy < 1.0) c += wx * (1.0 - wy) * texture(tex, vec2(s.x, m.y));
    if (wx < 1.0 && wy < 1.0) c += (1.0 - wx) * (1.0 - wy) * texture(tex, m);
    return c;
}
