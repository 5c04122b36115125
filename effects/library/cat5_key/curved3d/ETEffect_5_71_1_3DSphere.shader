// ETEffect_5_71_1_3DSphere: an ellipsoid of radii _Size.xyz.
// Pass 0 the shape.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Scale vector 1 1 1 0
#property _ScaleNext float 1
#property _Rotation vector 0 0 0 0
#property _ColorA color 0.8 0.2 0.3 1
#property _Scale1 vector 1 1 0 0
#property _Clip float 1
#property _Offset vector 0 0 0 0
#property _Opacity float 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 -15 0 0
#property _Length float 5
#property _Strength float 1
#property _Mode int 1
#property _Mirror float 20
#property _Intensity float 0.1
#property _Position vector 0 0 -8 0
#property _Repeat int 1
#property _Size vector 1 1 1 1
#common
float s3Ellipsoid(vec3 p, vec3 r) {
    r = max(r, vec3(1e-4));
    float k0 = length(p / r);
    float k1 = length(p / (r * r));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(r.x, min(r.y, r.z));
}
float s3Shape(vec3 p) { return s3Ellipsoid(p, _Size.xyz); }
#include "lib/shape3d_trace.glsl"
S3Look s3Look() {
    S3Look k;
    k.anchor = _Anchor.xyz;
    k.rotation = _Rotation.xyz;
    k.camera = _Position.xyz;
    k.loops = 96;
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
    k.texScale = _Scale1.xy;
    k.texOffset = _Offset.xy;
    k.clip = _Clip;
    k.repeat = _Repeat;
    return k;
}
#pass 0 blend=off
void main() { fragColor = s3Render(v_uv, s3Look()); }
