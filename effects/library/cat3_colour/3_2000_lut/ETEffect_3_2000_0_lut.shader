// ETEffect_3_2000_0_lut: colour lookup, all values 0..1.
//   L = lookup(_InputTexLut, C) with the layout _ParamData (photo_adjust.glsl: levels - 1,
//       tile fraction, tiles per row, texel fraction; 63, 0.125, 8, 1/512 for a 512 x 512 image)
//   (x, y, z, w) = _ParamControl: w is the strength, and the lookup's direction is
//       k = 2 (y - z) / x - 1 for x > 0, else k = 1 (so (0.5, 0.5, 0) gives +1, (0.5, 0, 0) -1)
//   out.rgb = clamp(C + w k (L - C), 0, 1); out.a = C.a
// k = -1 mirrors the grade (C - (L - C)): the opposite direction of the same lookup.
#property _InputTex texture black
#property _InputTexLut texture black
#property _ParamData vector 0 0 0 0
#property _ParamControl vector 0 0 0 0
#pass 0 blend=off
#include "photo_adjust.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 l = orvikPhotoLut(_InputTexLut, c.rgb, _ParamData);
    vec4 p = _ParamControl;
    float k = p.x > 0.0 ? 2.0 * (p.y - p.z) / p.x - 1.0 : 1.0;
    fragColor = vec4(clamp(c.rgb + p.w * k * (l - c.rgb), 0.0, 1.0), c.a);
}
