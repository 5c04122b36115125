// ETEffect_5_82_1_3DHeart: the flat-faced heart of 5_82_0 marched with steps shortened by the
// precision _Iterations (more iterations, finer steps near the surface). Pass 0 draws it.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Stretch vector 1 1 1 0
#property _Scale float 1
#property _Rotation vector 30 30 10 0
#property _Transition float 1
#property _Thickness float 1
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
#property _Iterations int 6
#common
#define SHAPE3D_STEP_SCALE (1.0 - 0.5 / float(max(_Iterations, 1)))
#include "shape3d.glsl"
#include "heart3d.glsl"
#include "heart3d_flat.glsl"
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
