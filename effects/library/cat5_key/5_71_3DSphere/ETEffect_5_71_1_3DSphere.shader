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
#property _Loop int 100
#common
#include "shape3d.glsl"
#include "shape3d_local.glsl"
#include "sphere3d.glsl"
float shapeLocal(vec3 p) { return shapeEllipsoid(p, _Size.xyz); }
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    return shape3dPlaceUV(shape3dBoxFaceUV(q, max(abs(_Size.xyz), vec3(1e-4))), _Scale1.xy, _Offset.xy, _Clip);
}
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
