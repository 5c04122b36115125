// ETEffect_1_16_0_warpFishEye: the fisheye of the whole picture (fisheye.glsl) of strength
// _Radius (-1 to 1), round on the picture's ratio _RatioWtoH.
#property _InputTex texture black
#property _Radius float 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "fisheye.glsl"
void main() { fragColor = orvikFisheyeWhole(_InputTex, v_uv, _RatioWtoH, _Radius); }
