// ETEffect_4_18_0_emboss (also 4_18_2): a grey relief from the Rec. 601 luma one pixel back and one
// pixel forward along the light; with ORVIK_EMBOSS_PREMULTIPLIED true (4_18_2) on premultiplied
// colours (transparency counts as black), written premultiplied.
// The light comes along _Rotation degrees (lib/emboss.glsl); _Height and _Contrast shape the
// relief; _Intensity mixes the unprocessed layer back in (0 none, 1 all of it).
#property _InputTex texture black
#property _Height float 3
#property _Contrast float 1
#property _Rotation float 0
#property _Intensity float 0
#pass 0 blend=off
#ifndef ORVIK_EMBOSS_PREMULTIPLIED
#define ORVIK_EMBOSS_PREMULTIPLIED false
#endif
#include "lib/emboss.glsl"
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 behind, ahead;
    orvikEmbossSamples(_InputTex, v_uv, orvikEmbossStep(_Rotation, _InputTex_TexelSize.xy), ORVIK_EMBOSS_PREMULTIPLIED,
                       behind, ahead);
    vec3 r = orvikEmbossRelief(vec3(orvikLuma601(behind)), vec3(orvikLuma601(ahead)), _Height, _Contrast);
    fragColor = orvikEmbossOutput(r, s, _Intensity, ORVIK_EMBOSS_PREMULTIPLIED);
}
