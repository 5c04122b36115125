// ETEffect_1_43_0_split: the split pass of split.glsl.
#property _InputTex texture black
#property _Anchor1 vector 0.25 0.5 0 0
#property _Anchor2 vector 0.75 0.5 0 0
#property _Intensity1 float 1
#property _Intensity2 float 1
#property _Type int 0
#property _Mode int 0
#property _Smooth float 0
#property _PreviewSize vector 0 0 0 0
#property _RatioWtoH float 1
#property _Amount float 4
#pass 0 blend=off
#include "split.glsl"
