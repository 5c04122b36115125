// The boxes of 5_70_3DCube/: the half extents _Scale * _ScaleNext and the picture on the box's
// faces, placed by _Scale1, _Offset and _Clip. Reads the properties the including shader declares
// (also _Anchor and _Rotation).
#include "shape3d.glsl"
vec3 cubeHalfExtents() { return abs(_Scale.xyz * _ScaleNext); }
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec2 f = shape3dBoxFaceUV(shape3dToModel(p, _Anchor.xyz, _Rotation.xyz), max(cubeHalfExtents(), vec3(1e-6)));
    return shape3dPlaceUV(f, _Scale1.xy, _Offset.xy, _Clip);
}
