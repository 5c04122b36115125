// ETEffect_5_27_1_PolyRepeat: the polygon rings (poly_repeat.glsl) of the packed visible rings,
// "_Number" their count.
#property _InputTex texture black
#property _Color color 0 0 1 1
#property _Amount int 3
#property _Thickness float 0.1
#property _Offset float 0.5
#property _Radius float 0.3
#property _Feather float 0.1
#property _Repeat int 5
#property _Opacity float 0
#property _Center vector 0 0 0 0
#property _Angle float 0
#property _Offset_A vector 0 0 0 0
#property _Angle1 float 0
#property _XMax float 1
#property _Space float 2
#property _Opacity1 float 0.2
#property _Opacity2 float 0
#property _Stretch1 float 0.1
#property _Stretch2 float 0.1
#property _Speed float 1
#property _Phase float 0
#property _Intensity1 float 0
#property _Size int 1
#property _Spread float 0
#property _ModeA int 0
#property _Frequency float 1
#property _Brightness float 0.5
#property _Offset_G float 0
#property _WaveSpeed float 1
#property _Intensity2 float 49.5
#property _PreviewSize vector 0 0 0 0
#property _Rotation vector 1 0 0 0
#property _RelatedParameters0 matrix
#property _RelatedParameters1 vector[40]
#property _ParamData matrix[200]
#property _Number int 0
#common
#ifdef ORVIK_FRAGMENT
int polyRingCount() { return _Number; }
#endif
#include "poly_repeat.glsl"
#pass 0 name=Rings blend=off
void main() { fragColor = polyRepeatImage(); }
