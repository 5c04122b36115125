// ETEffect_5_3_2_lumaKey: the luma key passes, one per key type ("_Type"): 0 brighter, 1 darker, 2 similar,
// 3 dissimilar (luma_key.glsl). Each writes the input with its alpha multiplied by the kept
// share (transparent black where that alpha is 0); that alpha is the matte the crop mask reads.
// "_Invert" 1 inverts the kept share (keeps what the type keys out).
#property _InputTex texture black
#property _Threshold float 0
#property _Tolerance float 0
#property _Invert int 0
#common
#include "lib/color.glsl"
#include "luma_key.glsl"
#pass 0 name=Brighter blend=off
void main() { fragColor = orvikLumaKey(_InputTex, v_uv, 0, _Threshold, _Tolerance, _Invert != 0); }
#pass 1 name=Darker blend=off
void main() { fragColor = orvikLumaKey(_InputTex, v_uv, 1, _Threshold, _Tolerance, _Invert != 0); }
#pass 2 name=Similar blend=off
void main() { fragColor = orvikLumaKey(_InputTex, v_uv, 2, _Threshold, _Tolerance, _Invert != 0); }
#pass 3 name=Dissimilar blend=off
void main() { fragColor = orvikLumaKey(_InputTex, v_uv, 3, _Threshold, _Tolerance, _Invert != 0); }
