// Also the passes of 4_133_6 (shader variants of this file).
// ETEffect_4_133_5_channelblur: the assembly of a per-channel blur (channel_blur_extract.glsl).
// Pass 0: from the single-channel textures _InputTexR.._InputTexA (first component: r a, g a, b a
// premultiplied and a, each blurred or not) the straight colour (min(c / a, 1), a), transparent
// black where a = 0. Passes 1 to 4: _InputTex with its red, green, blue or alpha (pass n: component
// n - 1) replaced by the same component of _InputTexR, _InputTexG, _InputTexB or _InputTexA.
#property _InputTex texture black
#property _InputTexR texture black
#property _InputTexG texture black
#property _InputTexB texture black
#property _InputTexA texture black
#common
#include "channel_blur_extract.glsl"
#pass 0 name=Assemble blend=off
void main() {
    fragColor = orvikChannelBlurAssemble(texture(_InputTexR, v_uv).r, texture(_InputTexG, v_uv).r,
                                         texture(_InputTexB, v_uv).r, texture(_InputTexA, v_uv).r);
}
#pass 1 name=TakeRed blend=off
void main() { fragColor = orvikChannelBlurReplace(texture(_InputTex, v_uv), texture(_InputTexR, v_uv), 0); }
#pass 2 name=TakeGreen blend=off
void main() { fragColor = orvikChannelBlurReplace(texture(_InputTex, v_uv), texture(_InputTexG, v_uv), 1); }
#pass 3 name=TakeBlue blend=off
void main() { fragColor = orvikChannelBlurReplace(texture(_InputTex, v_uv), texture(_InputTexB, v_uv), 2); }
#pass 4 name=TakeAlpha blend=off
void main() { fragColor = orvikChannelBlurReplace(texture(_InputTex, v_uv), texture(_InputTexA, v_uv), 3); }
