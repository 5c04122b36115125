// The polygon rings of the polygon repeat (ETEffect_5_27_0/1_PolyRepeat). Reads the including
// shader's "_RelatedParameters0" (corner geometry), "_RelatedParameters1" (side rotations),
// "_ParamData" (one matrix per ring), "_Rotation", "_Center", "_PreviewSize", "_InputTex" and
// "_Opacity"; the shader supplies polyRingCount(), the ring slots to read.
//
// Ring slot i, row r column c at polyAt(_ParamData[i], r, c):
//   row 0 (cos t, sin(-t), -t, degrees) the ring's turn
//   row 1 (width, feather, opacity, scale p), width and feather in units of the ring's size
//   row 2 (offset x, offset y, glow, -), the offset in frame heights per unit of scale
//   row 3 the ring colour
// A slot with a scale, width or opacity that is not positive and finite is empty.
#ifdef ORVIK_FRAGMENT
float polyAt(mat4 m, int r, int c) { return m[c][r]; }

// Distance from pos to the quadratic Bezier p0, c1, p2 (closest point by the cubic's roots);
// `nearest` the closest point and `tangent` the curve's direction there.
float polyBezierDistance(vec2 pos, vec2 p0, vec2 c1, vec2 p2, out vec2 nearest, out vec2 tangent) {
    vec2 a = c1 - p0;
    vec2 b = p0 - 2.0 * c1 + p2;
    vec2 d = p0 - pos;
    float bb = dot(b, b);
    if (bb < 1e-12) {  // a straight segment
        vec2 e = p2 - p0;
        float t = clamp(dot(pos - p0, e) / max(dot(e, e), 1e-12), 0.0, 1.0);
        nearest = p0 + e * t;
        tangent = e;
        return length(pos - nearest);
    }
    // t^3 + 3 kx t^2 + 3 ky t + kz = 0, depressed by t = x - kx.
    float kx = dot(a, b) / bb;
    float ky = (2.0 * dot(a, a) + dot(d, b)) / (3.0 * bb);
    float kz = dot(d, a) / bb;
    float p = ky - kx * kx;
    float q = kx * (2.0 * kx * kx - 3.0 * ky) + kz;
    float h = q * q + 4.0 * p * p * p;
    float t0, t1;
    if (h >= 0.0) {
        h = sqrt(h);
        vec2 x = (vec2(h, -h) - q) * 0.5;
        vec2 r = sign(x) * pow(abs(x), vec2(1.0 / 3.0));
        t0 = clamp(r.x + r.y - kx, 0.0, 1.0);
        t1 = t0;
    } else {
        float z = sqrt(-p);
        float v = acos(clamp(q / (p * z * 2.0), -1.0, 1.0)) / 3.0;
        float m = cos(v);
        float n = sin(v) * 1.7320508;
        t0 = clamp((m + m) * z - kx, 0.0, 1.0);
        t1 = clamp((-n - m) * z - kx, 0.0, 1.0);
    }
    vec2 q0 = p0 + (2.0 * a + b * t0) * t0;
    vec2 q1 = p0 + (2.0 * a + b * t1) * t1;
    float d0 = length(pos - q0), d1 = length(pos - q1);
    float t = d0 <= d1 ? t0 : t1;
    nearest = d0 <= d1 ? q0 : q1;
    tangent = a + b * t;
    if (dot(tangent, tangent) < 1e-12) tangent = p2 - p0;
    return min(d0, d1);
}

// Signed distance (negative inside) from r to the polygon outline of circumradius 1 with a
// vertex at (0, 1): the sides, and near each vertex the cut-back corner's Bezier.
float polyOutlineDistance(vec2 r) {
    mat4 cm = _RelatedParameters0;
    float theta = polyAt(cm, 3, 2);
    float c = polyAt(cm, 3, 0), s = polyAt(cm, 3, 1);
    int n = int(floor(3.1415927 / theta + 0.5));
    // The side sector of r, turned back onto the sector of the vertex (0, 1), then mirrored.
    float beta = atan(-r.x, r.y);
    int k = int(floor(beta / (2.0 * theta) + 0.5));
    k = int(mod(float(k), float(n)) + 0.5) % n;  // (GLSL leaves % of negatives undefined)
    vec4 rot = _RelatedParameters1[k];
    vec2 f = vec2(rot.x * r.x - rot.y * r.y, rot.y * r.x + rot.x * r.y);
    f.x = abs(f.x);
    if (polyAt(cm, 2, 1) > 0.5 && f.y > polyAt(cm, 2, 2) * f.x + polyAt(cm, 2, 3)) {
        vec2 p0 = vec2(0.0, 1.0 + polyAt(cm, 0, 1));
        vec2 c1 = vec2(polyAt(cm, 0, 2), 1.0 + polyAt(cm, 0, 3));
        vec2 p2 = vec2(polyAt(cm, 1, 0), 1.0 + polyAt(cm, 1, 1));
        vec2 nearest, tangent;
        float d = polyBezierDistance(f, p0, c1, p2, nearest, tangent);
        float side = tangent.x * (f.y - nearest.y) - tangent.y * (f.x - nearest.x);
        return side < 0.0 ? -d : d;
    }
    return dot(f, vec2(s, c)) - c;
}

vec2 polyFrameSize() {
    return _PreviewSize.z > 0.0 && _PreviewSize.w > 0.0 ? _PreviewSize.zw : _ScreenParams.xy;
}

// Premultiplied colour of ring slot m at q (frame heights from the centre, turned by "_Rotation").
vec4 polyRing(vec2 q, mat4 m, float pixel) {
    float w = polyAt(m, 1, 0), feather = polyAt(m, 1, 1), alpha = polyAt(m, 1, 2), p = polyAt(m, 1, 3);
    if (!(p > 0.0) || !(w > 0.0) || !(alpha > 0.0) || isinf(p) || isinf(w) || isinf(feather) || isnan(feather))
        return vec4(0.0);
    vec2 v = q - vec2(polyAt(m, 2, 0), polyAt(m, 2, 1)) * p;
    float c = polyAt(m, 0, 0), s = -polyAt(m, 0, 1);
    v = vec2(c * v.x - s * v.y, s * v.x + c * v.y);
    float d = polyOutlineDistance(v / p);
    float px = pixel / p;  // one pixel in units of the ring's size
    float edge = abs(d) - 0.5 * w;
    float cover = 1.0 - smoothstep(-0.5 * px, max(feather, 0.0) + 0.5 * px, edge);
    float a = cover * alpha * polyAt(m, 3, 3);
    return vec4(vec3(polyAt(m, 3, 0), polyAt(m, 3, 1), polyAt(m, 3, 2)) * a, a);
}

// Every ring over "_InputTex"; "_Opacity" fades the input out under the rings.
vec4 polyRepeatImage() {
    vec2 size = polyFrameSize();
    vec2 q = (v_uv - 0.5 - _Center.xy) * vec2(size.x / size.y, 1.0);
    float c = _Rotation.x, s = -_Rotation.y;
    q = vec2(c * q.x - s * q.y, s * q.x + c * q.y);
    float pixel = 1.0 / size.y;
    int count = clamp(polyRingCount(), 0, 200);
    vec4 rings = vec4(0.0);
    for (int i = 0; i < 200; ++i) {
        if (i >= count) break;
        vec4 ring = polyRing(q, _ParamData[i], pixel);
        rings = ring + rings * (1.0 - ring.a);
    }
    vec4 src = texture(_InputTex, v_uv);
    vec4 below = vec4(src.rgb * src.a, src.a) * (1.0 - clamp(_Opacity, 0.0, 1.0));
    vec4 outp = rings + below * (1.0 - rings.a);
    return outp.a > 0.0 ? vec4(outp.rgb / outp.a, outp.a) : vec4(0.0);
}
#endif
