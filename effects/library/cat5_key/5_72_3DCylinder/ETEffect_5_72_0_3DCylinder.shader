// ETEffect_5_72_0_3DCylinder: a cylinder along y, radii _ScaleNext x _Scale.xy, half length
// _ScaleNext x _Height. Pass 0 the shape; pass 3 the shape traced four times per pixel; passes
// 1 and 2 smooth edges of _InputTex across x, then y (not drawn by the effect itself).
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Scale vector 1 1 0 0
#property _ScaleNext float 1
#property _Rotation vector 0 0 0 0
#property _ColorA color 0.8 0.2 0.3 1
#property _Scale1 vector 1 1 1 0
#property _Clip float 1
#property _Offset vector 0 0 0 0
#property _Opacity float 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 -15 0 0
#property _Length float 5
#property _Strength float 1
#property _Mode int 0
#property _Mirror float 20
#property _Intensity float 0.1
#property _Position vector 0 0 -8 0
#property _Height float 1
#property _Repeat int 1
#property _Loop int 100
#common
#include "shape3d.glsl"
#include "shape3d_local.glsl"
#include "shape3d_cylinder.glsl"
float shapeLocal(vec3 p) { return shapeCylinder(p, _ScaleNext * _Scale.xy, _ScaleNext * _Height); }
#include "cylinder3d.glsl"
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
#pass 1 blend=off
void main() { fragColor = shape3dPostSmooth(v_uv, vec2(1.0, 0.0)); }
#pass 2 blend=off
void main() { fragColor = shape3dPostSmooth(v_uv, vec2(0.0, 1.0)); }
#pass 3 blend=off
void main() { fragColor = shape3dSampleAntiAliased(v_uv); }
