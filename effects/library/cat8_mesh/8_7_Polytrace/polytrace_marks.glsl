// The looks of the low-polygon traces' edge lines and point marks, in pixels of the target.
// Sizes follow the picture's shorter side s: a line is _WidthLine x s x 0.05 pixels wide (at
// least one pixel), a mark _PointSize x s x 0.25 pixels in radius (at least one and a half).

float polytraceLineHalfWidth(vec2 size) { return max(0.5, _WidthLine * min(size.x, size.y) * 0.025); }
float polytraceMarkRadius(vec2 size) { return max(1.5, _PointSize * min(size.x, size.y) * 0.25); }

// Distance from p to the segment a-b.
float polytraceSegmentDistance(vec2 p, vec2 a, vec2 b) {
    vec2 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 0.0 ? clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return distance(p, a + ab * t);
}

// Whether p lies on the mark centred at c: 0 a disc, 1 a square, 2 an upright triangle, 3 a cross.
bool polytraceOnMark(vec2 p, vec2 c, float r, int style) {
    vec2 d = p - c;
    if (style == 1) return max(abs(d.x), abs(d.y)) <= r;
    if (style == 2) return d.y >= -r * 0.5 && d.y <= r && abs(d.x) <= (r - d.y) * 0.57735;
    if (style == 3) return (abs(d.x) <= r * 0.25 && abs(d.y) <= r) || (abs(d.y) <= r * 0.25 && abs(d.x) <= r);
    return dot(d, d) <= r * r;
}
