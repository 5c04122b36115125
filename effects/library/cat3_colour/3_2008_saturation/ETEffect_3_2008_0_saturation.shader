// ETEffect_3_2008_0_saturation: saturation. With L the Rec. 601 luma of the straight colour c and
// I = _Intensity (-1..1): rgb' = clamp(L + (c - L)(1 + I), 0, 1), alpha kept.
// I = 0 is the identity, I = -1 gives the grey L, I = 1 doubles every channel's distance from L.
#property _InputTex texture black
#property _Intensity float 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 l = vec3(orvikLuma601(c.rgb));
    fragColor = vec4(clamp(l + (c.rgb - l) * (1.0 + _Intensity), 0.0, 1.0), c.a);
}
