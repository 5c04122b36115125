// Pass 0: the layer's matte as a one-channel picture, (alpha, 0, 0, 1).
// Pass 1 (choke) and pass 2 (spread): the layer _InputTex with its alpha a replaced by min(a, m) or
// max(a, m), m the red channel of _InputTexGauss, the eroded or dilated and blurred matte
// (choker.glsl); the colour is kept.
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Intensity float 0
#pass 0 blend=off
void main() { fragColor = vec4(texture(_InputTex, v_uv).a, 0.0, 0.0, 1.0); }
#pass 1 blend=off
#include "choker.glsl"
void main() { fragColor = orvikChoke(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv).r); }
#pass 2 blend=off
#include "choker.glsl"
void main() { fragColor = orvikSpread(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv).r); }
