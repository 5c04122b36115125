// The ground-glass pass of cat1_distort/optics/1_26_groundGlass/ (both versions): the including
// pass defines ORVIK_GROUND_GLASS_STYLE (0 to 3) before the #include line and gets its main().
// Each pixel copies, from the input pixel p under it (floor(uv x input size)), the texel at p + o,
// clamped to the picture, with the whole-pixel offset o of glass_scatter.glsl's
// orvikScatterSquare (draw seed 0) of radius R = _Size x input height:
//   style 0: o from the pixel itself, both axes (fine grain);
//   style 1: o.x only, o.y = 0 (horizontal grain);
//   style 2: o.y only, o.x = 0 (vertical grain);
//   style 3: o from the 4 x 4 block of the pixel (p / 4), both axes (coarse grain).
// The including shader declares _InputTex and _Size.
#include "glass_scatter.glsl"
void main() {
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 p = ivec2(floor(v_uv * vec2(size)));
    float radius = _Size * float(size.y);
#if ORVIK_GROUND_GLASS_STYLE == 3
    ivec2 o = orvikScatterSquare(p / 4, 0, radius);
#else
    ivec2 o = orvikScatterSquare(p, 0, radius);
#endif
#if ORVIK_GROUND_GLASS_STYLE == 1
    o.y = 0;
#elif ORVIK_GROUND_GLASS_STYLE == 2
    o.x = 0;
#endif
    fragColor = orvikScatterTexel(_InputTex, p + o);
}
