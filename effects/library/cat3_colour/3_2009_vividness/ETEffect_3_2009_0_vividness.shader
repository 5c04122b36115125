// ETEffect_3_2009_0_vividness: vibrance. With c the straight colour, L its Rec. 601 luma and
// S = max(c) - min(c) its chroma (0..1), t = _IntensityTransformation (-1..0.9):
//   rgb' = clamp(L + (c - L) * (1 + t * (1 - S)), 0, 1), alpha kept.
// Greys stay grey, strong colours move little, weak colours most; t = 0 is the identity.
#property _InputTex texture black
#property _IntensityTransformation float 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float l = orvikLuma601(c.rgb);
    float chroma = orvikBlendSat(c.rgb);
    float k = 1.0 + _IntensityTransformation * (1.0 - chroma);
    fragColor = vec4(clamp(vec3(l) + (c.rgb - vec3(l)) * k, 0.0, 1.0), c.a);
}
