// ETEffect_3_36_0_channelRemapHSV: channel remap in HSV, colours straight in 0..1.
//   c = the input, (h, s, v) its HSV (lib/color.glsl: h in turns, 0 red; a grey has h = s = 0)
//   the output components (H', S', V', A') by their selections (_Channel_H, _Channel_S, _Channel_V,
//   _Channel_A): 0 -> 0, 1 -> 1, 2 -> h, 3 -> s, 4 -> v, 5 -> c.a, any other value -> the
//   component's own source (channel_remap.glsl)
//   out.rgb = rgb(H', S', V') (hue taken modulo one turn), out.a = A'
// At the defaults (2, 3, 4, 5) the input is written unchanged (out = c exactly, not rounded
// through HSV and back).
#property _InputTex texture black
#property _Channel_H int 2
#property _Channel_S int 3
#property _Channel_V int 4
#property _Channel_A int 5
#pass 0 blend=off
#include "lib/color.glsl"
#include "channel_remap.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    ivec4 sel = ivec4(_Channel_H, _Channel_S, _Channel_V, _Channel_A);
    if (sel == ivec4(2, 3, 4, 5)) {
        fragColor = c;
        return;
    }
    vec4 hsva = vec4(orvikRgbToHsv(c.rgb), c.a);
    vec4 o = orvikChannelRemap(sel, hsva, hsva.x);
    fragColor = vec4(orvikHsvToRgb(vec3(o.x, clamp(o.y, 0.0, 1.0), o.z)), o.w);
}
