// ETEffect_4_6_1_dualKawaseBlur: dual Kawase down-sampling (pass 0) and up-sampling (pass 1), every
// tap _BlurSize half-pixels of _InputTex away, on the channels in _Channel (1 red, 2 green, 4 blue,
// 8 alpha); the other channels keep the centre read.
#property _InputTex texture black
#property _BlurSize float 4
#property _Iterations int 5
#property _Channel int 15
#common
#include "dual_kawase.glsl"
#pass 0 name=Down blend=off
void main() {
    vec4 centre = texture(_InputTex, v_uv);
    fragColor = orvikKeepUnmasked(orvikDualKawaseDown(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize), centre, _Channel);
}
#pass 1 name=Up blend=off
void main() {
    vec4 centre = texture(_InputTex, v_uv);
    fragColor = orvikKeepUnmasked(orvikDualKawaseUp(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize), centre, _Channel);
}
