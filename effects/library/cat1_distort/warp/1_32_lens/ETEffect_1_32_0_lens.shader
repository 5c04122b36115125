// ETEffect_1_32_0_lens: the lens of fisheye.glsl about _Anchor: zone radius _Size in shorter
// sides of the target, strength _Intensity (> 0 magnifies, < 0 shrinks); transparent outside the
// picture.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Size float 0.5
#property _Intensity float 1
#pass 0 blend=off
#include "fisheye.glsl"
void main() {
    fragColor = orvikSampleInside(_InputTex, orvikLensUv(v_uv, _Anchor.xy, _ScreenParams.xy, _Size, _Intensity));
}
