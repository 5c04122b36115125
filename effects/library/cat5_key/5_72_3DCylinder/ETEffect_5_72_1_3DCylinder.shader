// ETEffect_5_72_1_3DCylinder: the cylinder of 5_72_0 with edges rounded by _Smooth. Pass 0 the shape,
// traced four times per pixel when _Mode is 1 (the effect supersamples _Mode 2 itself).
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
#property _Mode int 2
#property _Mirror float 20
#property _Intensity float 0.1
#property _Position vector 0 0 -8 0
#property _Height float 1
#property _Smooth float 0.01
#property _Repeat int 1
#property _Ratio float 1.25
#property _Loop int 100
#common
#include "shape3d.glsl"
#include "shape3d_local.glsl"
#include "shape3d_cylinder.glsl"
float shapeLocal(vec3 p) {
    float s = _ScaleNext;
    float m = min(max(_Smooth, 0.0), 0.5 * s * min(min(_Scale.x, _Scale.y), _Height));
    return shapeCylinder(p, s * _Scale.xy - m, s * _Height - m) - m;
}
#include "cylinder3d.glsl"
#pass 0 blend=off
void main() { fragColor = _Mode == 1 ? shape3dSampleAntiAliased(v_uv) : shape3dSample(v_uv); }
