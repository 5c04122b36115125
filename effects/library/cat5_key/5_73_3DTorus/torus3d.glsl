// The rings of 5_73_3DTorus/: the model-space distance of the ring and the picture on it (the box
// faces of its bounding box placed by _Scale1, _Offset and _Clip). Reads the properties the
// including shader declares (_Scale, _ScaleNext, _Radius, _Anchor, _Rotation, _Scale1, _Offset,
// _Clip).
#include "shape3d.glsl"
// A ring in the xy plane (facing the camera unrotated): centre-line radius _ScaleNext, tube radius
// half the width _Radius times _ScaleNext, stretched in x and y by _Scale.
float shapeLocal(vec3 p) {
    vec2 st = max(_Scale.xy, vec2(1e-4));
    vec3 q = vec3(p.xy / st, p.z);
    vec2 t = vec2(length(q.xy) - _ScaleNext, q.z);
    return (length(t) - 0.5 * _Radius * _ScaleNext) * min(min(st.x, st.y), 1.0);
}
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    return shape3dPlaceUV(shape3dBoxFaceUV(q, max(abs(_ScaleNext * vec3(_Scale.xy * (1.0 + 0.5 * _Radius), 0.5 * _Radius)), vec3(1e-4))), _Scale1.xy, _Offset.xy, _Clip);
}
