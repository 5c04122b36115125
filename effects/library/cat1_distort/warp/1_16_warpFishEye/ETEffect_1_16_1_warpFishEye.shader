// ETEffect_1_16_1_warpFishEye (1_16_2 runs it too): the fisheye of the whole picture
// (fisheye.glsl) in texture coordinates (no width-to-height ratio), of the mapped strength
// _Radius (-0.8 to 1.1011 in 1_16_1, -4 to 1.3333 in 1_16_2).
#property _InputTex texture black
#property _Radius float 0
#pass 0 blend=off
#include "fisheye.glsl"
void main() { fragColor = orvikFisheyeWhole(_InputTex, v_uv, 1.0, _Radius); }
