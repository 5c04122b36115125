// Layer masks on straight colours: a keep factor k in [0, 1] scales the colour's alpha; where
// nothing is left the result is transparent black.

vec4 orvikMaskKeep(vec4 c, float k) {
    float a = c.a * clamp(k, 0.0, 1.0);
    return a > 0.0 ? vec4(c.rgb, a) : vec4(0.0);
}

// The mask value of a mask picture: its Rec.601 luma times its alpha (white opaque keeps,
// black or transparent removes).
float orvikMaskValue(vec4 m) { return dot(m.rgb, vec3(0.299, 0.587, 0.114)) * m.a; }

// The keep factor of the two-input masks at amount `amount` (0: keep all, 1: the full mask):
// kind 0 the mask value, 1 its two levels (>= 0.5 keeps), 2 its inverse.
float orvikMaskAmount(float maskValue, int kind, float amount) {
    float k = kind == 1 ? (maskValue >= 0.5 ? 1.0 : 0.0) : (kind == 2 ? 1.0 - maskValue : maskValue);
    return mix(1.0, k, amount);
}

// A signed distance d (negative inside) to a keep factor: a ramp of width `feather` centred on
// the edge, a hard edge (inside and on the edge keep) without feather.
float orvikMaskEdge(float d, float feather) {
    return feather > 0.0 ? clamp(0.5 - d / feather, 0.0, 1.0) : (d <= 0.0 ? 1.0 : 0.0);
}

// Texture coordinates (origin bottom-left) to a frame in units of the output's height, centred
// on (0.5, 0.5) + offset: x grows by width / height across the picture.
vec2 orvikMaskFrame(vec2 uv, vec2 offset, float ratioWtoH) {
    return vec2((uv.x - 0.5 - offset.x) * ratioWtoH, uv.y - 0.5 - offset.y);
}

// Mirror mask: a band symmetric about the line through the centre at `angleDeg` (its direction),
// moved by `offset` along the line's normal; the band's half width runs from 0 (distance -1) to
// the half diagonal L (distance 1); feather widens the edge by feather * L.
float orvikMirrorMaskKeep(vec2 uv, float ratioWtoH, float distance, float angleDeg, float feather, float offset,
                          int invert) {
    vec2 p = orvikMaskFrame(uv, vec2(0.0), ratioWtoH);
    float a = radians(angleDeg);
    vec2 n = vec2(-sin(a), cos(a));
    float halfDiagonal = 0.5 * sqrt(ratioWtoH * ratioWtoH + 1.0);
    float t = abs(dot(p, n) - offset * halfDiagonal);
    float halfWidth = (clamp(distance, -1.0, 1.0) + 1.0) * 0.5 * halfDiagonal;
    float k = orvikMaskEdge(t - halfWidth, feather * halfDiagonal);
    return invert == 1 ? 1.0 - k : k;
}

// Shape mask: a shape of `count` sides with outer radius `size` (units of the output's height),
// stretched by `stretch`, turned by `angleDeg`, centred on (0.5, 0.5) + offset. Between two outer
// corners lies an inner corner at `innerRadius` times the apothem (1: the regular polygon, below
// 1 a star, above 1 a bulged polygon). `smoothing` blends the edge towards the circle of radius
// `size`; feather is the edge width as a share of `size`.
float orvikShapeDistance(vec2 p, int count, float size, float innerRadius) {
    float n = float(max(count, 3));
    float sector = 6.28318530717958647 / n;
    float ang = atan(p.y, p.x);
    float half_ = 0.5 * sector;
    float local = mod(ang + half_, sector) - half_;   // -half..half about an outer corner
    local = abs(local);
    vec2 q = length(p) * vec2(cos(local), sin(local));
    vec2 v0 = vec2(size, 0.0);
    float rin = innerRadius * size * cos(half_);
    vec2 v1 = rin * vec2(cos(half_), sin(half_));
    vec2 e = v1 - v0;
    float len = length(e);
    if (len <= 0.0) return length(p) - size;
    // positive on the far side of the edge (away from the centre)
    return (e.x * (q.y - v0.y) - e.y * (q.x - v0.x)) / len * -1.0;
}

float orvikShapeMaskKeep(vec2 uv, float ratioWtoH, int count, float innerRadius, float smoothing, float size,
                         vec2 stretch, float feather, float angleDeg, vec2 offset, int invert) {
    vec2 p = orvikMaskFrame(uv, offset, ratioWtoH);
    float a = radians(angleDeg);
    p = vec2(cos(a) * p.x + sin(a) * p.y, -sin(a) * p.x + cos(a) * p.y);
    vec2 s = vec2(abs(stretch.x) < 1e-4 ? 1e-4 : stretch.x, abs(stretch.y) < 1e-4 ? 1e-4 : stretch.y);
    p /= s;
    float d = orvikShapeDistance(p, count, size, innerRadius);
    d = mix(d, length(p) - size, clamp(smoothing, 0.0, 1.0));
    float k = orvikMaskEdge(d, feather * size);
    return invert == 1 ? 1.0 - k : k;
}
