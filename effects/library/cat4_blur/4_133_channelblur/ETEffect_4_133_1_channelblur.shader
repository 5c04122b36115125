// Also the passes of 4_133_2 and 4_133_3 (shader variants of this file).
// ETEffect_4_133_1_channelblur: pass 0 reassembles the four per-channel blurs:
// out = (_InputTexR.r, _InputTexG.g, _InputTexB.b, _InputTexA.a) at the same texel (per_channel_blur.glsl).
#property _InputTex texture black
#property _RadiusR float 50
#property _RadiusG float 50
#property _RadiusB float 50
#property _RadiusA float 50
#property _Mode int 2
#property _InputTexR texture black
#property _InputTexG texture black
#property _InputTexB texture black
#property _InputTexA texture black
#pass 0 blend=off
#include "per_channel_blur.glsl"
void main() { fragColor = orvikChannelBlurPick(_InputTexR, _InputTexG, _InputTexB, _InputTexA, v_uv); }
