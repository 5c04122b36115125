// The world distance of a 3D shape given by its model-space distance, over the shape model of
// shape3d.glsl: the including shader defines float shapeLocal(vec3 p) (the signed distance at the
// model point p) and declares the properties read here, the shape's centre _Anchor and its turn
// _Rotation (degrees about x, y, z).
#include "shape3d.glsl"
float shapeLocal(vec3 p);
float shape3dDistance(vec3 p) { return shapeLocal(shape3dToModel(p, _Anchor.xyz, _Rotation.xyz)); }
