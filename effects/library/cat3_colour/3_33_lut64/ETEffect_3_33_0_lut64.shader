// ETEffect_3_33_0_lut64: colour lookup of 64 levels, colours straight in 0..1.
//   L = lut(_InputTexLut, c.rgb): the 512 x 512 layout of 8 x 8 tiles of 64 x 64 texels, loaded as
//       image files load (lut64.glsl): red and green read bilinearly inside the tiles of the
//       blue levels floor(63 b) and the next one, the two mixed by the fraction of 63 b (trilinear)
//   t = clamp(_Intensity, 0, 1)
//   out.rgb = mix(c.rgb, L, t); out.a = c.a
// A lookup that cannot hold the layout (not square or narrower than 64 texels, e.g. the black
// texture of an unbound "_InputTexLut") leaves the colour unchanged.
#property _InputTex texture black
#property _InputTexLut texture black
#property _Intensity float 1
#pass 0 blend=off
#include "lut64.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 l = orvikLut64Usable(_InputTexLut_TexelSize) ? orvikLut64(_InputTexLut, c.rgb) : c.rgb;
    fragColor = vec4(mix(c.rgb, l, clamp(_Intensity, 0.0, 1.0)), c.a);
}
