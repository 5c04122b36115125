// ETEffect_1_16_4_warpFishEye: the fisheye (fisheye.glsl) of strength _Strength inside the
// disc of radius _Radius (picture heights) about _Center; radius 0 leaves the picture unchanged.
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _Strength float 0
#property _Radius float 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "fisheye.glsl"
void main() {
    fragColor = orvikSampleInside(_InputTex, orvikFisheyeUv(v_uv, _Center.xy, _RatioWtoH, _Strength, _Radius));
}
