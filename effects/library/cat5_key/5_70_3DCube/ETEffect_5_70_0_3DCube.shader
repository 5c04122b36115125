// ETEffect_5_70_0_3DCube: a lit, textured box of half extents _Scale * _ScaleNext at _Anchor, turned
// by _Rotation, seen from _Position. Pass 0 takes one ray per pixel, pass 3 four (anti-aliased);
// passes 1 and 2 smooth the edges of _InputTex across x and then y.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Scale vector 1 1 1 0
#property _ScaleNext float 1
#property _Rotation vector 30 30 10 0
#property _ColorA color 0.8 0.2 0.3 1
#property _Scale1 vector 1 1 1 0
#property _Clip float 1
#property _Offset vector 0 0 0 0
#property _Opacity float 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 0 0 0
#property _Length float 5
#property _Strength float 1
#property _Mode int 0
#property _Mirror float 8
#property _Intensity float 1
#property _Position vector 0 0 -8 0
#property _Repeat int 0
#property _Loop int 100
#common
#include "shape3d.glsl"
#include "cube3d.glsl"
float shape3dDistance(vec3 p) {
    return shape3dRoundBox(shape3dToModel(p, _Anchor.xyz, _Rotation.xyz), cubeHalfExtents(), 0.0);
}
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
#pass 1 blend=off
void main() { fragColor = shape3dPostSmooth(v_uv, vec2(1.0, 0.0)); }
#pass 2 blend=off
void main() { fragColor = shape3dPostSmooth(v_uv, vec2(0.0, 1.0)); }
#pass 3 blend=off
void main() { fragColor = shape3dSampleAntiAliased(v_uv); }
