// ETEffect_4_6_0_kawaseBlur: one Kawase pass, the mean of four diagonal reads (_BlurSize + 0.5)
// pixels of _InputTex away, on the channels in _Channel (1 red, 2 green, 4 blue, 8 alpha); the
// other channels keep the centre read.
#property _InputTex texture black
#property _BlurSize float 4
#property _Channel int 15
#pass 0 name=Kawase blend=off
#include "dual_kawase.glsl"
void main() {
    vec4 centre = texture(_InputTex, v_uv);
    fragColor = orvikKeepUnmasked(orvikKawaseStep(_InputTex, v_uv, _InputTex_TexelSize, _BlurSize), centre, _Channel);
}
