// ETEffect_1_16_2_warpFishEye: the fisheye of the whole picture (lib/fisheye.glsl) in texture
// coordinates (no width-to-height ratio), of the mapped strength _Radius (-4 to 1.3333).
#property _InputTex texture black
#property _Radius float 0
#pass 0 blend=off
#include "lib/fisheye.glsl"
void main() { fragColor = orvikFisheyeWhole(_InputTex, v_uv, 1.0, _Radius); }
