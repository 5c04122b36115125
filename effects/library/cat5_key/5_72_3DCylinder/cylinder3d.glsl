// The picture on the cylinders of 5_72_3DCylinder/: the box faces of the cylinder's bounding box
// (radii _ScaleNext * _Scale.xy, half height _ScaleNext * _Height), placed by _Scale1, _Offset and
// _Clip. Reads the properties the including shader declares (also _Anchor and _Rotation).
#include "shape3d.glsl"
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    return shape3dPlaceUV(shape3dBoxFaceUV(q, max(abs(_ScaleNext * vec3(_Scale.x, _Height, _Scale.y)), vec3(1e-4))), _Scale1.xy, _Offset.xy, _Clip);
}
