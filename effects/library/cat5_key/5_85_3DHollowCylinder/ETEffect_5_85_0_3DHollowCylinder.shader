// ETEffect_5_85_0_3DHollowCylinder: a tube along y: outer radii _Size.x, _Size.z, half length _Size.y,
// wall _Radius x half the outer radius, rounded by _Smooth. Pass 0 the shape.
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
#property _Radius float 1
#property _Height float 1
#common
#include "shape3d.glsl"
#include "shape3d_local.glsl"
#include "shape3d_cylinder.glsl"
float shapeLocal(vec3 p) {
    vec2 outer = max(_Size.xz, vec2(1e-4));
    float m = min(max(_Smooth, 0.0), 0.25 * min(_Size.w, 1.0));
    float wall = clamp(_Radius, 0.001, 1.0) * 0.5;
    float o = shapeCylinder(p, outer - m, _Size.y - m);
    float i = shapeCylinder(p, outer * (1.0 - wall) + m, _Size.y + 1.0);
    return max(o, -i) - m;
}
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    return shape3dPlaceUV(shape3dBoxFaceUV(q, max(abs(_Size.xyz), vec3(1e-4))), _Scale1 * _Stretch1.xy, _Offset.xy, 1.0);
}
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
