// ETEffect_5_80_0_3DTriaxialCross: one to three crossing bars (_Number) of length _Height. Pass 0.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Stretch vector 1 1 1 0
#property _Scale float 1
#property _Rotation vector 30 30 10 0
#property _Smooth float 0.01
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
#property _Number int 1
#property _Height float 1
#common
#include "shape3d.glsl"
#include "shape3d_local.glsl"
float shapeBox(vec3 p, vec3 b) {
    vec3 q = abs(p) - b;
    return length(max(q, 0.0)) + min(max(q.x, max(q.y, q.z)), 0.0);
}
// _Number bars (x, then y, then z) of half length _Height along their axis, a quarter thick.
float shapeLocal(vec3 p) {
    vec3 e = _Size.xyz;
    float m = min(max(_Smooth, 0.0), 0.1 * e.x);
    float t = 0.25;
    float d = shapeBox(p, vec3(e.x * _Height, e.y * t, e.z * t) - m);
    if (_Number >= 2) d = min(d, shapeBox(p, vec3(e.x * t, e.y * _Height, e.z * t) - m));
    if (_Number >= 3) d = min(d, shapeBox(p, vec3(e.x * t, e.y * t, e.z * _Height) - m));
    return d - m;
}
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    return shape3dPlaceUV(shape3dBoxFaceUV(q, max(abs(_Size.xyz * max(_Height, 0.25)), vec3(1e-4))), _Scale1 * _Stretch1.xy, _Offset.xy, 1.0);
}
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
