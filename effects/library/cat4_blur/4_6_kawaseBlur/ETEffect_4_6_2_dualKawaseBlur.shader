// Also the passes of 4_6_3 and 4_6_4 (shader variants of this file).
// ETEffect_4_6_2_dualKawaseBlur: dual Kawase down-sampling (pass 0) and up-sampling (pass 1), every
// tap _BlurSize half-pixels of _InputTex away.
#property _InputTex texture black
#property _BlurSize float 4
#property _Iterations int 1
#common
#include "dual_kawase.glsl"
#pass 0 name=Down blend=off
void main() { fragColor = orvikDualKawaseDown(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
#pass 1 name=Up blend=off
void main() { fragColor = orvikDualKawaseUp(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
