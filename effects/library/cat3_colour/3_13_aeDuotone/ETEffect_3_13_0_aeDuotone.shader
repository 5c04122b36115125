// ETEffect_3_13_0_aeDuotone: duotone between _Shadow and _Highlight at their opacities; the split
// follows the exponents _Balance1 and _Balance2 (duotone.glsl).
#property _InputTex texture black
#property _Highlight color 1 1 1 1
#property _OpacityH float 0
#property _Shadow color 1 1 1 1
#property _OpacityS float 0
#property _Balance float 0.5
#property _Balance1 float 1
#property _Balance2 float 1
#pass 0 blend=off
#include "lib/color.glsl"
#include "duotone.glsl"
void main() {
    fragColor = orvikDuotone(texture(_InputTex, v_uv), _Highlight.rgb, _OpacityH, _Shadow.rgb, _OpacityS, _Balance1, _Balance2);
}
