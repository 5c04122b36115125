// The hearts of 5_82_3DHeart/: the plane heart outline, the model space scaled by _Size, the
// distance of the solid morphed from the unit sphere by _Transition and the picture projected along
// the model's z axis. The including shader declares the properties read here (_Size, _Anchor,
// _Rotation, _Transition, _Scale1, _Stretch1, _Offset) and defines float heartSolidUnit(vec3 q),
// the solid in unit model space (heart3d_flat.glsl holds the flat-faced one).
#include "shape3d.glsl"
// The exact distance to the plane heart with its tip at the origin, lobes up (height about 1.1).
float heartPlane(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - sqrt(2.0) / 4.0;
    vec2 a = p - vec2(0.0, 1.0), b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
// The plane heart spread over -1..1 in x and y of the unit model space.
float heartOutline(vec2 q) { return heartPlane(q * 0.55 + vec2(0.0, 0.55)) / 0.55; }
vec3 heartSize() { return max(abs(_Size.xyz), vec3(1e-4)); }
vec3 heartModelPoint(vec3 p) { return shape3dToModel(p, _Anchor.xyz, _Rotation.xyz) / heartSize(); }
// The solid in unit model space, morphed from the unit sphere by _Transition.
float heartSolidUnit(vec3 q);
float shape3dDistance(vec3 p) {
    vec3 q = heartModelPoint(p);
    float d = mix(length(q) - 1.0, heartSolidUnit(q), clamp(_Transition, 0.0, 1.0));
    return d * min(heartSize().x, min(heartSize().y, heartSize().z));
}
// The picture projected along the model's z axis.
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec2 f = heartModelPoint(p).xy * 0.5 + 0.5;
    return shape3dPlaceUV(f, vec2(_Scale1) * _Stretch1.xy, _Offset.xy, 1.0);
}
