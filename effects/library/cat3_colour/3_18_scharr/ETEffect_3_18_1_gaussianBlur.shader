// ETEffect_3_18_1_gaussianBlur: one separable Gaussian step per pass (lib/gauss.glsl), 7 binomial
// taps spaced _Intensity pixels of _InputTex apart, edge pixels repeated; pass 0 horizontal,
// pass 1 vertical. _Intensity's default here is the base step of the effect's three rounds.
#property _InputTex texture black
#property _Intensity float 1
#common
#include "lib/gauss.glsl"
#pass 0 name=Horizontal blend=off
void main() { fragColor = orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, vec2(1.0, 0.0), _Intensity); }
#pass 1 name=Vertical blend=off
void main() { fragColor = orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, vec2(0.0, 1.0), _Intensity); }
