// ETEffect_5_82_2_3DHeart: a pillow-shaped heart: the outline shrunk by a tube radius of 0.4 times
// _Thickness and swept by that tube, morphed from a sphere by _Transition. Pass 0 draws it.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Stretch vector 1 1 1 0
#property _Scale float 1
#property _Rotation vector 30 30 10 0
#property _Transition float 1
#property _Thickness float 1
#property _ColorA color 0.8 0.2 0.3 1
#property _Opacity float 1
#property _Stretch1 vector 1 1 1 0
#property _Scale1 float 1
#property _Offset vector 0 0 0 0
#property _Repeat int 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 0 0 0
#property _Length float 5
#property _Strength float 1
#property _Mirror float 8
#property _Intensity float 0.5
#property _Position vector 0 0 -8 0
#property _Mode int 1
#property _Loop int 50
#property _Size vector 1 1 1 1
#common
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
float heartSolidUnit(vec3 q) {
    float r = 0.4 * _Thickness;
    return length(vec2(max(heartOutline(q.xy) + r, 0.0), q.z)) + min(heartOutline(q.xy) + r, 0.0) - r;
}
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
