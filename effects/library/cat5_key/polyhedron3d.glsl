// The faceted 3D shapes (5_75, 5_77, 5_78, 5_83, 5_84): the signed distance of each shape and the
// picture on it, over the shared shape model of shape3d.glsl (included first). The including
// shader picks its shape by one define before the include line: POLY3D_OCTAHEDRON,
// POLY3D_BIPYRAMID, POLY3D_PYRAMID, POLY3D_PRISM, POLY3D_STARHEDRON, or none for the star prism;
// POLY3D_MATRICES takes the model rotation from _TransformMatrix[0] (else from _Rotation),
// POLY3D_HAS_NUMBER reads the sides from _Number (else 4) and POLY3D_FACE_ROWS maps the picture on
// the top and side faces by _Stretch1 / _Stretch2, _Offset / _Offset2 and _Style.
const float POLY3D_PI = 3.14159265;
vec3 poly3dSize() { return max(abs(_Size.xyz), vec3(1e-4)); }
vec3 poly3dModelPoint(vec3 p) {
#ifdef POLY3D_MATRICES
    return mat3(_TransformMatrix[0]) * (p - _Anchor.xyz) / poly3dSize();
#else
    return shape3dToModel(p, _Anchor.xyz, _Rotation.xyz) / poly3dSize();
#endif
}
#ifdef POLY3D_HAS_NUMBER
float poly3dSides() { return clamp(float(_Number), 3.0, 12.0); }
#else
float poly3dSides() { return 4.0; }
#endif
// The point q of the plane folded into the first half sector of n around the origin: angle 0 at a
// side's middle (polygon) or a point's tip (star).
vec2 poly3dFold(vec2 q, float n, float turn) {
    float an = POLY3D_PI / n;
    float b = mod(atan(q.y, q.x) + turn + an, 2.0 * an) - an;
    return length(q) * vec2(cos(b), abs(sin(b)));
}
// Signed distance to the regular polygon of n sides with corners on the unit circle.
float poly3dPolygon(vec2 q, float n, float turn) {
    float an = POLY3D_PI / n;
    vec2 f = poly3dFold(q, n, turn);
    vec2 corner = vec2(cos(an), sin(an));
    if (f.y <= corner.y) return f.x - corner.x;
    return length(f - corner) * sign(f.x - corner.x);
}
// Signed distance to the star of n points on the unit circle, inner corners at radius rin.
float poly3dStar(vec2 q, float n, float rin) {
    float an = POLY3D_PI / n;
    vec2 f = poly3dFold(q, n, 0.0);
    vec2 a = vec2(1.0, 0.0), b = rin * vec2(cos(an), sin(an));
    vec2 e = b - a, w = f - a;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float s = e.x * w.y - e.y * w.x;
    return length(w - e * h) * (s > 0.0 ? -1.0 : 1.0);
}
#if defined(POLY3D_STARHEDRON) || defined(POLY3D_STARPRISM)
float poly3dInnerRadius() { return mix(0.3, 0.95, clamp((_Radius - 0.1) / 0.9, 0.0, 1.0)); }
#endif
// A double cone over a plane outline d2 whose centre lies at depth -apothem inside: the outline
// shrinks linearly to a point at |y| = 1 (top) and, for a single pyramid, stops at y = -1.
float poly3dCone(float d2, float apothem, float y) { return (d2 + apothem * y) / sqrt(1.0 + apothem * apothem); }
float poly3dUnitDistance(vec3 q) {
#if defined(POLY3D_OCTAHEDRON)
    q.y /= mix(1.0, 0.5, clamp(_Triangle, 0.0, 1.0));
    return (abs(q.x) + abs(q.y) + abs(q.z) - 1.0) * 0.57735027;
#elif defined(POLY3D_BIPYRAMID)
    float n = poly3dSides();
    q.y /= mix(1.0, 0.5, clamp(_Triangle, 0.0, 1.0));
    float ap = cos(POLY3D_PI / n);
    return poly3dCone(poly3dPolygon(q.xz, n, _Style == 1 ? POLY3D_PI / n : 0.0), ap, abs(q.y)) * 0.8;
#elif defined(POLY3D_PYRAMID)
    float n = poly3dSides();
    // y from -1 (base) to the apex at 1 - _Triangle.
    float top = 1.0 - clamp(_Triangle, 0.0, 0.9);
    float u = (q.y + 1.0) / (top + 1.0) * 2.0 - 1.0;
    float ap = cos(POLY3D_PI / n);
    float side = poly3dCone(poly3dPolygon(q.xz, n, 0.0), ap, 0.5 * (u + 1.0));
    return max(side * 0.8, -q.y - 1.0);
#elif defined(POLY3D_PRISM)
    float d = poly3dPolygon(q.xz, poly3dSides(), 0.0);
    vec2 w = vec2(d, abs(q.y) - 1.0);
    return min(max(w.x, w.y), 0.0) + length(max(w, 0.0));
#elif defined(POLY3D_STARHEDRON)
    // Every slice is the star scaled by 1 - |y| about the axis, so each of its edges sweeps a plane
    // to the apex. The slice distance changes by at most 1 per unit of y: 0.7 < 1 / sqrt(2) keeps
    // the steps below the true distance.
    float n = poly3dSides(), rin = poly3dInnerRadius();
    float k = max(1.0 - abs(q.y), 1e-3);
    return max(k * poly3dStar(q.xz / k, n, rin), abs(q.y) - 1.0) * 0.7;
#else
    float d = poly3dStar(q.xz, poly3dSides(), poly3dInnerRadius());
    vec2 w = vec2(d, abs(q.y) - 1.0);
    return min(max(w.x, w.y), 0.0) + length(max(w, 0.0));
#endif
}
float shape3dDistance(vec3 p) {
    vec3 s = poly3dSize();
    return poly3dUnitDistance(poly3dModelPoint(p)) * min(s.x, min(s.y, s.z));
}
// The picture on the shape: projected along the model's z axis, or, with top and side rows, on the
// top and bottom faces from above and wrapped around the sides (_Style 0 projects every face from
// the front).
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec3 q = poly3dModelPoint(p);
#ifdef POLY3D_FACE_ROWS
    vec3 mn = normalize(mat3(transpose(shape3dEuler(_Rotation.xyz))) * n);
    if (abs(mn.y) > 0.7)
        return shape3dPlaceUV(q.xz * 0.5 + 0.5, vec2(_Scale1) * _Stretch1.xy, _Offset.xy, 1.0);
    if (_Style == 0) return shape3dPlaceUV(q.xy * 0.5 + 0.5, vec2(_Scale1) * _Stretch2.xy, _Offset2.xy, 1.0);
    vec2 f = vec2(atan(q.z, q.x) / (2.0 * POLY3D_PI) + 0.5, q.y * 0.5 + 0.5);
    return shape3dPlaceUV(f, vec2(_Scale1) * _Stretch2.xy, _Offset2.xy, 1.0);
#else
    return shape3dPlaceUV(q.xy * 0.5 + 0.5, vec2(_Scale1) * _Stretch1.xy, _Offset.xy, 1.0);
#endif
}
