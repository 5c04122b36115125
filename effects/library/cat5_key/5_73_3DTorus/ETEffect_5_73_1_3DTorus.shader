// ETEffect_5_73_1_3DTorus: the torus of 5_73_0. Pass 0 the shape.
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
#property _Mode int 2
#property _Mirror float 20
#property _Intensity float 0.1
#property _Position vector 0 0 -8 0
#property _Radius float 0.4
#property _Repeat int 1
#property _Loop int 100
#common
#include "shape3d.glsl"
// A ring in the xy plane (facing the camera unrotated): centre-line radius _ScaleNext, tube radius
// half the width _Radius times _ScaleNext, stretched in x and y by _Scale.
float shapeLocal(vec3 p) {
    vec2 st = max(_Scale.xy, vec2(1e-4));
    vec3 q = vec3(p.xy / st, p.z);
    vec2 t = vec2(length(q.xy) - _ScaleNext, q.z);
    return (length(t) - 0.5 * _Radius * _ScaleNext) * min(min(st.x, st.y), 1.0);
}
float shape3dDistance(vec3 p) { return shapeLocal(shape3dToModel(p, _Anchor.xyz, _Rotation.xyz)); }
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    return shape3dPlaceUV(shape3dBoxFaceUV(q, max(abs(_ScaleNext * vec3(_Scale.xy * (1.0 + 0.5 * _Radius), 0.5 * _Radius)), vec3(1e-4))), _Scale1.xy, _Offset.xy, _Clip);
}
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
