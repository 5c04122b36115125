// ETEffect_5_83_0_3DStarPolyhedron: a double pyramid over the star of _Number points whose inner corners sit at a share set by _Radius, scaled per axis by _Size (width, height, depth), lit and textured by the shared
// shape model. Pass 0 draws it.
#property _InputTex texture black
#property _Number int 4
#property _Radius float 0.25
#property _Anchor vector 0 0 0 0
#property _Stretch vector 1 1 1 0
#property _Scale float 1
#property _Height float 1
#property _Rotation vector 0 0 0 0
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
#property _Loop int 70
#property _Size vector 1 1 1 1
#common
#define POLY3D_STARHEDRON 1
#define POLY3D_HAS_NUMBER 1
#include "shape3d.glsl"
#include "polyhedron3d.glsl"
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
