// ETEffect_4_6_5_dualKawaseBlur: dual Kawase down-sampling (pass 0) and up-sampling (pass 1) of
// colour textures, and the same for single-channel R8 textures (passes 2 and 3); every tap lies
// _BlurSize half-pixels of _InputTex away from the pixel. The up passes write only the channels of
// _ColorMask (red 8, green 4, blue 2, alpha 1; 15 all): every channel is blurred on its own, so a
// masked channel of the output is that channel of the full blur and the others keep what was there.
#property _InputTex texture black
#property _Intensity float 100
#property _Mode int 0
#property _BlurSize float 1
#property _Iterations int 4
#property _ColorMask int 15
#common
#include "dual_kawase.glsl"
#pass 0 name=Down blend=off
void main() { fragColor = orvikDualKawaseDown(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
#pass 1 name=Up blend=off colormask=[_ColorMask]
void main() { fragColor = orvikDualKawaseUp(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
#pass 2 name=DownR8 blend=off
void main() { fragColor = orvikDualKawaseDownR8(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
#pass 3 name=UpR8 blend=off colormask=[_ColorMask]
void main() { fragColor = orvikDualKawaseUpR8(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize); }
