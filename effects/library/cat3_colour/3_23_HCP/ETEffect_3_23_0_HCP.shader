// ETEffect_3_23_0_HCP: high pass over the blurred copy _InputTexGauss (hcp.glsl):
// h = clamp(rgb - blurred + 0.5, 0, 1), then rgb' = overlay(rgb, h), per channel
// 2 rgb h where rgb <= 0.5, else 1 - 2 (1 - rgb)(1 - h). Straight colour; alpha kept. Where the
// blur equals the input (flat areas), h = 0.5 and the input is unchanged.
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Intensity float 8
#property _Iterations int 3
#pass 0 blend=off
#include "hcp.glsl"
void main() {
    fragColor = orvikHighPassSharpen(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv));
}
