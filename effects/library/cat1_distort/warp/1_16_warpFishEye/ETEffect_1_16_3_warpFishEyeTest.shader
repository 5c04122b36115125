// ETEffect_1_16_3_warpFishEyeTest: the fisheye of the whole picture (fisheye.glsl) of the
// integer strength _Radius (-1, 0 or 1), round on the picture's ratio _RatioWtoH.
#property _InputTex texture black
#property _Radius int 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "fisheye.glsl"
void main() { fragColor = orvikFisheyeWhole(_InputTex, v_uv, _RatioWtoH, float(_Radius)); }
