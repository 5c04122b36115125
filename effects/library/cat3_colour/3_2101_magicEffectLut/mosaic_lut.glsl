// The colour lookup of the mosaic effects: a lookup texture of N + 1 blue levels laid out as tiles,
// described by data = (N the last level, t the tile size in uv, n tiles per row, e the texel size
// in uv); 63, 0.125, 8, 1/512 is 64 levels in 8 x 8 tiles of 512 x 512 texels. Tile k holds blue
// level k at tile column k mod n and tile row floor(k / n), counted from the top of the image;
// inside a tile red grows to the right and green downward, from the first to the last texel centre.
// revertY > 0.5 reads such a top-first image as loaded (uv origin at the bottom): v = 1 - v.
#include "lut64.glsl"

// The looked-up colour of c: trilinear over the levels (lut64.glsl's orvikLutTiled).
vec3 orvikMosaicLutRead(sampler2D lut, vec3 c, vec4 data, float revertY) {
    return orvikLutTiled(lut, c, data, revertY > 0.5);
}

// The grade of colour c: the lookup of c (of sqrt(c), squared back, for a wide lookup: wide > 0.5,
// which spends more of the lookup's levels on the darks), mixed with c by the strength
// control.w; alpha kept. control.xyz are not read.
vec4 orvikMosaicLutGrade(sampler2D lut, vec4 c, vec4 data, vec4 control, float wide, float revertY) {
    vec3 graded;
    if (wide > 0.5) {
        vec3 g = orvikMosaicLutRead(lut, sqrt(clamp(c.rgb, 0.0, 1.0)), data, revertY);
        graded = g * g;
    } else {
        graded = orvikMosaicLutRead(lut, c.rgb, data, revertY);
    }
    return vec4(mix(c.rgb, graded, control.w), c.a);
}
