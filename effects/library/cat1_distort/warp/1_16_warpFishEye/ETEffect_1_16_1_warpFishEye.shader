// ETEffect_1_16_1_warpFishEye: the fisheye of the whole picture (lib/fisheye.glsl) in texture
// coordinates (no width-to-height ratio), of the mapped strength _Radius (-0.8 to 1.1011).
#property _InputTex texture black
#property _Radius float 0
#pass 0 blend=off
#include "lib/fisheye.glsl"
void main() { fragColor = orvikFisheyeWhole(_InputTex, v_uv, 1.0, _Radius); }
