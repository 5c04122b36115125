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
float s3Box(vec3 p, vec3 b) {
    vec3 q = abs(p) - b;
    return length(max(q, 0.0)) + min(max(q.x, max(q.y, q.z)), 0.0);
}
// _Number bars (x, then y, then z) of half length _Height along their axis, a quarter thick.
float s3Shape(vec3 p) {
    vec3 e = _Size.xyz;
    float m = min(max(_Smooth, 0.0), 0.1 * e.x);
    float t = 0.25;
    float d = s3Box(p, vec3(e.x * _Height, e.y * t, e.z * t) - m);
    if (_Number >= 2) d = min(d, s3Box(p, vec3(e.x * t, e.y * _Height, e.z * t) - m));
    if (_Number >= 3) d = min(d, s3Box(p, vec3(e.x * t, e.y * t, e.z * _Height) - m));
    return d - m;
}
#include "lib/shape3d_trace.glsl"
S3Look s3Look() {
    S3Look k;
    k.anchor = _Anchor.xyz;
    k.rotation = _Rotation.xyz;
    k.camera = _Position.xyz;
    k.loops = _Loop;
    k.color = _ColorA;
    k.opacity = _Opacity;
    k.type = _Type;
    k.lightColor = _ColorB;
    k.ambient = _ColorC;
    k.lightRotation = _Rotation2.xyz;
    k.lightLength = _Length;
    k.strength = _Strength;
    k.mirror = _Mirror;
    k.intensity = _Intensity;
    k.texScale = _Scale1 * _Stretch1.xy;
    k.texOffset = _Offset.xy;
    k.clip = 1.0;
    k.repeat = _Repeat;
    return k;
}
#pass 0 blend=off
void main() { fragColor = s3Render(v_uv, s3Look()); }
