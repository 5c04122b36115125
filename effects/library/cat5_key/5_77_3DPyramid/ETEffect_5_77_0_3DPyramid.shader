// ETEffect_5_77_0_3DPyramid: a square pyramid, its apex pulled down by _Triangle, scaled per axis by _Size (width, height, depth), lit and textured by the shared
// shape model; the model turned by _TransformMatrix[0], the light by _TransformMatrix[1]. Pass 0 draws it.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Stretch vector 1 1 1 0
#property _Scale float 1
#property _Height float 1
#property _Rotation vector 0 0 0 0
#property _Smooth float 0.01
#property _ColorA color 0.8 0.2 0.3 1
#property _Opacity float 1
#property _Triangle float 0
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
#property _Mode int 0
#property _Mirror float 20
#property _Intensity float 0.1
#property _Position vector 0 0 -8 0
#property _Loop int 50
#property _Size vector 1 1 1 1
#property _TransformMatrix matrix[2]
#common
#define POLY3D_PYRAMID 1
#define POLY3D_MATRICES 1
#define SHAPE3D_LIGHT_MATRIX _TransformMatrix[1]
#include "shape3d.glsl"
#include "polyhedron3d.glsl"
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
