// The colour lookup of the mosaic effects: a lookup texture of N + 1 blue levels laid out as tiles,
// described by data = (N the last level, t the tile size in uv, n tiles per row, e the texel size
// in uv); 63, 0.125, 8, 1/512 is 64 levels in 8 x 8 tiles of 512 x 512 texels. Tile k holds blue
// level k at tile column k mod n and tile row floor(k / n), counted from the top of the image;
// inside a tile red grows to the right and green downward, from the first to the last texel centre.
// revertY > 0.5 reads such a top-first image as loaded (uv origin at the bottom): v = 1 - v.

// The position of (red, green) in tile k.
vec2 orvikMosaicLutTile(float k, vec2 rg, vec4 data) {
    vec2 tile = vec2(k - data.z * floor(k / data.z), floor(k / data.z));
    return tile * data.y + 0.5 * data.w + rg * (data.y - data.w);
}

// The looked-up colour of c: the two tiles of the blue levels floor(b N) and the next one, each
// read bilinearly at (red, green), mixed by the fraction of b N.
vec3 orvikMosaicLutRead(sampler2D lut, vec3 c, vec4 data, float revertY) {
    c = clamp(c, 0.0, 1.0);
    float z = c.b * data.x;
    float lo = floor(z);
    float hi = min(lo + 1.0, data.x);
    vec2 a = orvikMosaicLutTile(lo, c.rg, data);
    vec2 b = orvikMosaicLutTile(hi, c.rg, data);
    if (revertY > 0.5) {
        a.y = 1.0 - a.y;
        b.y = 1.0 - b.y;
    }
    return mix(texture(lut, a).rgb, texture(lut, b).rgb, z - lo);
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
