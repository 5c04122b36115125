// ETEffect_3_35_0_channelRemapRGB: channel remap in RGB, colours straight in 0..1.
//   c = the input, Y = 0.299 c.r + 0.587 c.g + 0.114 c.b (Rec. 601 luma)
//   each output channel k of (r, g, b, a) by its selection n_k = (_Channel_R, _Channel_G,
//   _Channel_B, _Channel_A): 0 -> 0, 1 -> 1, 2 -> c.r, 3 -> c.g, 4 -> c.b, 5 -> c.a, 6 -> Y,
//   any other value -> the channel's own c component (channel_remap.glsl)
// At the defaults (2, 3, 4, 5) out = c exactly.
#property _InputTex texture black
#property _Channel_R int 2
#property _Channel_G int 3
#property _Channel_B int 4
#property _Channel_A int 5
#pass 0 blend=off
#include "lib/color.glsl"
#include "channel_remap.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = orvikChannelRemap(ivec4(_Channel_R, _Channel_G, _Channel_B, _Channel_A), c, orvikLuma601(c.rgb));
}
