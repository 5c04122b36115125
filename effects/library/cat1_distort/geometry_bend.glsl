// The layer frame of the bending effects of cat1_distort/geometry/ (fold, page turn, curl, curl
// circle): a turn by a rotation record r = (cos a, sin a, ...) applied in pixels, so that it stays
// round on any aspect, and the layer's own frame on a canvas: its zone (x0, y0, x1, y1) in UV of
// the canvas, y upwards, and on a vector layer the layer's turn about a centre.

// d (UV units of a canvas of `size` pixels) turned by the record r, in pixels.
vec2 orvikBendTurn(vec2 d, vec4 r, vec2 size) {
    vec2 q = d * size;
    return vec2(r.x * q.x - r.y * q.y, r.y * q.x + r.x * q.y) / size;
}

vec2 orvikBendTurnAbout(vec2 uv, vec2 centre, vec4 r, vec2 size) { return centre + orvikBendTurn(uv - centre, r, size); }

// The canvas point uv in the layer's frame, 0..1 over the zone; on a turned (vector) layer the
// layer's own turn is undone first (`revert` about `centre`).
vec2 orvikBendToLayer(vec2 uv, vec4 zone, vec2 centre, vec4 revert, bool turned, vec2 size) {
    vec2 p = turned ? orvikBendTurnAbout(uv, centre, revert, size) : uv;
    return (p - zone.xy) / max(zone.zw - zone.xy, vec2(1e-6));
}

// A point of the layer's frame back on the canvas (`apply` turns it with the layer).
vec2 orvikBendFromLayer(vec2 p, vec4 zone, vec2 centre, vec4 apply, bool turned, vec2 size) {
    vec2 uv = zone.xy + p * (zone.zw - zone.xy);
    return turned ? orvikBendTurnAbout(uv, centre, apply, size) : uv;
}

// The zone's width and height in pixels of the canvas.
vec2 orvikBendZonePixels(vec4 zone, vec2 size) { return max((zone.zw - zone.xy) * size, vec2(1e-3)); }

// A point p turned by `angle` radians (counter-clockwise, y upwards).
vec2 orvikBendRotate(vec2 p, float angle) {
    float c = cos(angle), s = sin(angle);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

// ---- the curl: the layer as a strip bent from one of its edges ---------------------------------
//
// The layer's corners A (bottom left), B (top left), C (bottom right) come in canvas UV
// (pos1 = (A, B), pos2 = (C, D)); in pixels its edges give the layer's axes and size (w, h). The
// strip starts at the middle of the anchor edge (0 left, 1 right, 2 top, 3 bottom) and runs across
// the layer over its length L (w or h), t along it and s across it (|s| up to half the other side),
// turned so that (t, s) is right-handed. It is made of three pieces that follow each other:
//   head  t in 0 … offset L: straight (style 0, frozen), or an arc turning angle prev (style 1,
//         the same side) or -angle prev (style 2, the other side);
//   bend  the next (1 - next) of the rest: an arc turning by angle (radians, positive towards +s);
//   tail  what remains: straight.
// An arc of length l turning by theta has the radius rho = l / theta about the centre o + rho n
// (n the piece's normal at its start o): its point (tau, s) lies at c - (rho - s) rot(n, tau / rho).
// A pixel shows the last piece that covers it, read at the flat position of its (t, s); pixels no
// piece covers are transparent.

// (tau, s, inside) of the strip point p on the piece that starts at o with the unit direction d
// (its normal d turned by +90 degrees), of length len, turning by theta.
vec3 orvikCurlPieceInverse(vec2 p, vec2 o, vec2 d, float len, float theta) {
    vec2 n = vec2(-d.y, d.x);
    float tau, s;
    if (abs(theta) < 1e-5) {
        tau = dot(p - o, d);
        s = dot(p - o, n);
    } else {
        float rho = len / theta;
        float sg = rho < 0.0 ? -1.0 : 1.0;
        vec2 v = o + rho * n - p;
        float lv = length(v);
        vec2 dir = sg * v / max(lv, 1e-6);
        tau = atan(n.x * dir.y - n.y * dir.x, dot(n, dir)) * rho;
        s = rho - sg * lv;
    }
    return vec3(tau, s, (tau >= 0.0 && tau <= len) ? 1.0 : 0.0);
}

// The frame (o, d) at the end of that piece.
void orvikCurlPieceEnd(inout vec2 o, inout vec2 d, float len, float theta) {
    if (abs(theta) < 1e-5) {
        o += len * d;
        return;
    }
    vec2 n = vec2(-d.y, d.x);
    float rho = len / theta;
    o = o + rho * n - rho * orvikBendRotate(n, theta);
    d = orvikBendRotate(d, theta);
}

vec4 orvikCurlRead(sampler2D tex, vec2 uv, vec4 pos1, vec4 pos2, int anchor, float angle, float offset, int style,
                   float prev, float next, vec2 size) {
    vec2 a = pos1.xy * size;
    vec2 ex = pos2.xy * size - a, ey = pos1.zw * size - a;
    float w = max(length(ex), 1e-3), h = max(length(ey), 1e-3);
    ex /= w;
    ey /= h;
    vec2 rel = uv * size - a;
    vec2 l = vec2(dot(rel, ex), dot(rel, ey));

    vec2 origin = vec2(0.0, 0.5 * h), td = vec2(1.0, 0.0);
    float len = w, halfWidth = 0.5 * h;
    if (anchor == 1) {
        origin = vec2(w, 0.5 * h);
        td = vec2(-1.0, 0.0);
    } else if (anchor == 2) {
        origin = vec2(0.5 * w, h);
        td = vec2(0.0, -1.0);
        len = h;
        halfWidth = 0.5 * w;
    } else if (anchor == 3) {
        origin = vec2(0.5 * w, 0.0);
        td = vec2(0.0, 1.0);
        len = h;
        halfWidth = 0.5 * w;
    }
    vec2 tn = vec2(-td.y, td.x);
    vec2 p = vec2(dot(l - origin, td), dot(l - origin, tn));

    float t0 = clamp(offset, 0.0, 1.0) * len;
    float t1 = t0 + (len - t0) * (1.0 - clamp(next, 0.0, 1.0));
    float head = style == 1 ? angle * prev : (style == 2 ? -angle * prev : 0.0);
    float lens[3] = float[3](t0, t1 - t0, len - t1);
    float turns[3] = float[3](head, angle, 0.0);
    float starts[3] = float[3](0.0, t0, t1);

    vec2 o = vec2(0.0), d = vec2(1.0, 0.0);
    bool found = false;
    vec2 hit = vec2(0.0);
    for (int i = 0; i < 3; ++i) {
        if (lens[i] <= 1e-4) continue;
        vec3 q = orvikCurlPieceInverse(p, o, d, lens[i], turns[i]);
        if (q.z > 0.5 && abs(q.y) <= halfWidth) {
            found = true;
            hit = vec2(starts[i] + q.x, q.y);
        }
        orvikCurlPieceEnd(o, d, lens[i], turns[i]);
    }
    if (!found) return vec4(0.0);
    vec2 ls = origin + hit.x * td + hit.y * tn;
    vec2 src = (a + ls.x * ex + ls.y * ey) / size;
    return (src.x < 0.0 || src.y < 0.0 || src.x > 1.0 || src.y > 1.0) ? vec4(0.0) : texture(tex, src);
}

// ---- the curl circle: the layer rolled around a circle ------------------------------------------
//
// The layer's zone (x0, y0, x1, y1) and the circle (its centre in canvas UV, its radius r in UV of
// the canvas height) come from the effect; on a vector layer the pixel is first turned into the
// layer's frame about `pivot` by `revert`, and the source turned back by `apply`. Everything below
// is in canvas pixels. The flat part (the rectangle `flatRect`, when flatOn is 1) shows the layer as it
// is. The rest of the layer, beyond the circle's centre on the side away from the anchor, is rolled
// around the circle: the layer row at the distance d from the edge the circle touches (the top edge
// for direction 0, the bottom edge for 1) lies on the circle of radius r + d, and the layer point at
// the distance q from the centre's column lies at the angle q scale / (r + h / 2) from the point
// where the circle touches the layer (h the layer height), turning away from the flat part. A pixel
// on up to four turns of the roll shows the last (outermost on the layer) turn that holds a layer
// point; the roll lies over the flat part; the inside of the circle and what neither covers are
// transparent.
vec4 orvikCurlCircleRead(sampler2D tex, vec2 uv, vec4 zone, vec2 centre, float radius, int anchor, int direction,
                         float scale, int flatOn, vec4 flatRect, vec2 pivot, vec4 revert, vec4 apply, vec2 size) {
    vec2 q = orvikBendTurnAbout(uv, pivot, revert, size);
    vec2 p = q * size;
    vec2 lo = zone.xy * size, hi = zone.zw * size;
    vec2 c = centre * size;
    float r = radius * size.y;
    float h = hi.y - lo.y;
    float rho = length(p - c);
    float alpha = atan(p.y - c.y, p.x - c.x);
    const float PI = 3.14159265;
    const float TWO_PI = 6.28318531;
    bool left = anchor == 0;
    bool up = direction == 0;
    float phi = up ? (left ? alpha + 0.5 * PI : -0.5 * PI - alpha) : (left ? 0.5 * PI - alpha : alpha - 0.5 * PI);
    phi = mod(phi, TWO_PI);
    float d = rho - r;
    float perAngle = (r + 0.5 * h) / max(scale, 1e-3);
    bool rolled = false;
    vec2 src = vec2(0.0);
    if (d >= 0.0 && d <= h) {
        for (int k = 0; k < 4; ++k) {
            float along = (phi + TWO_PI * float(k)) * perAngle;
            float x = left ? c.x + along : c.x - along;
            if (x >= lo.x && x <= hi.x) {
                rolled = true;
                src = vec2(x, up ? hi.y - d : lo.y + d);
            }
        }
    }
    if (!rolled) {
        if (flatOn != 1 || q.x < flatRect.x || q.x > flatRect.z || q.y < flatRect.y || q.y > flatRect.w) return vec4(0.0);
        src = p;
    }
    vec2 s = orvikBendTurnAbout(src / size, pivot, apply, size);
    return (s.x < 0.0 || s.y < 0.0 || s.x > 1.0 || s.y > 1.0) ? vec4(0.0) : texture(tex, s);
}

// The circle's ring, one pixel wide, laid over col in white.
vec4 orvikCurlCircleRing(vec4 col, vec2 uv, vec2 centre, float radius, vec2 pivot, vec4 revert, vec2 size) {
    vec2 p = orvikBendTurnAbout(uv, pivot, revert, size) * size;
    float k = clamp(1.0 - abs(length(p - centre * size) - radius * size.y), 0.0, 1.0);
    return mix(col, vec4(1.0), k);
}
