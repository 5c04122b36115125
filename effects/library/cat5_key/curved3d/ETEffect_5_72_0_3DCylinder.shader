// ETEffect_5_72_0_3DCylinder: a cylinder along y, radii _ScaleNext x _Scale.xy, half length
// _ScaleNext x _Height. Pass 0 the shape; pass 3 the shape traced four times per pixel; passes
// 1 and 2 smooth edges of _InputTex across x, then y (not drawn by the effect itself).
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Scale vector 1 1 0 0
#property _ScaleNext float 1
#property _Rotation vector 0 0 0 0
#property _ColorA color 0.8 0.2 0.3 1
#property _Scale1 vector 1 1 1 0
#property _Clip float 1
#property _Offset vector 0 0 0 0
#property _Opacity float 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 -15 0 0
#property _Length float 5
#property _Strength float 1
#property _Mode int 0
#property _Mirror float 20
#property _Intensity float 0.1
#property _Position vector 0 0 -8 0
#property _Height float 1
#common
float s3Cylinder(vec3 p, vec2 r, float h) {
    r = max(r, vec2(1e-4));
    vec2 d = vec2((length(p.xz / r) - 1.0) * min(r.x, r.y), abs(p.y) - h);
    return min(max(d.x, d.y), 0.0) + length(max(d, 0.0));
}
float s3Shape(vec3 p) { return s3Cylinder(p, _ScaleNext * _Scale.xy, _ScaleNext * _Height); }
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
    k.repeat = 1;
    return k;
}
#pass 0 blend=off
void main() { fragColor = s3Render(v_uv, s3Look()); }
#pass 1 blend=off
void main() { fragColor = s3EdgeSmooth(_InputTex, v_uv, vec2(1.0, 0.0)); }
#pass 2 blend=off
void main() { fragColor = s3EdgeSmooth(_InputTex, v_uv, vec2(0.0, 1.0)); }
#pass 3 blend=off
void main() { fragColor = s3RenderSupersampled(v_uv, s3Look()); }
