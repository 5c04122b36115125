// ETEffect_4_6_8_dualKawaseBlur: dual Kawase down-sampling (pass 0) and up-sampling (pass 1) of
// colour textures with every read weighted by its alpha while convolving (the result straight
// colour again), and the same for single-channel R8 textures (passes 2 and 3); every tap lies
// _BlurSize half-pixels of _InputTex away from the pixel.
#property _InputTex texture black
#property _Intensity float 100
#property _Mode int 0
#property _BlurSize float 1
#property _Iterations int 4
#common
#include "dual_kawase.glsl"
#pass 0 name=Down blend=off
void main() { fragColor = orvikDualKawaseDownPremultiplied(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
#pass 1 name=Up blend=off
void main() { fragColor = orvikDualKawaseUpPremultiplied(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
#pass 2 name=DownR8 blend=off
void main() { fragColor = orvikDualKawaseDownR8(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
#pass 3 name=UpR8 blend=off
void main() { fragColor = orvikDualKawaseUpR8(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
