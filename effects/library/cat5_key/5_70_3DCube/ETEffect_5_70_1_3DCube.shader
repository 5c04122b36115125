// ETEffect_5_70_1_3DCube: the box of 5_70_0 with edges rounded by _Smooth (a share of the smallest
// half extent) and the texture continued by _Repeat. Pass 0 takes one ray per pixel, or four when
// _Mode is 1 (with _Mode 2 the effect supersamples instead).
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Scale vector 1 1 1 0
#property _ScaleNext float 1
#property _Rotation vector 30 30 10 0
#property _Smooth float 0.01
#property _ColorA color 0.8 0.2 0.3 1
#property _Opacity float 1
#property _Scale1 vector 1 1 1 0
#property _Clip float 1
#property _Offset vector 0 0 0 0
#property _Repeat int 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 0 0 0
#property _Length float 5
#property _Strength float 1
#property _Mode int 2
#property _Ratio float 1.25
#property _Mirror float 1
#property _Intensity float 0
#property _Position vector 0 0 -8 0
#property _Loop int 100
#common
#include "shape3d.glsl"
#include "cube3d.glsl"
float shape3dDistance(vec3 p) {
    vec3 b = cubeHalfExtents();
    float r = clamp(_Smooth, 0.0, 1.0) * min(b.x, min(b.y, b.z));
    return shape3dRoundBox(shape3dToModel(p, _Anchor.xyz, _Rotation.xyz), b, r);
}
#pass 0 blend=off
void main() { fragColor = _Mode == 1 ? shape3dSampleAntiAliased(v_uv) : shape3dSample(v_uv); }
