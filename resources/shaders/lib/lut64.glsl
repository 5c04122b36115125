// The 64-level colour lookup of the ZR_Adjust adjustments (cat3_colour/3_2201 to 3_2206).
//
// Layout (the bundled identity is resources/CubeFile/lut64_org.png): a square image of 8 x 8 tiles
// of 64 x 64 texels (512 x 512). In the image as stored, top row first, the tile in tile row ty and
// tile column tx holds blue level 8 ty + tx of 63; inside a tile red grows to the right and green
// downward, level i of 63 at texel i of the tile. Textures keep their rows bottom-up (a PNG's top
// row is v = 1), so the centre of the texel of red level r and green level g in tile (tx, ty) is
//     u = (64 tx + r + 0.5) / 512,    v = 1 - (64 ty + g + 0.5) / 512.
//
// The lookup is trilinear: in each of the two tiles of the blue levels floor(63 b) and the next one
// (63 at most) the texture's bilinear filtering interpolates red and green between the texel
// centres; the two reads are mixed by the fraction of 63 b. Red and green only span the centres of
// the tile's first and last texel (the half-texel inset), so no read takes anything from a
// neighbouring tile. The lookup texture must be filtered bilinearly.
//
// A texture that cannot hold the layout (narrower than 64 texels or not square: the black
// texture an unbound lookup reads) is no lookup, and the colour is left unchanged.

// Texture coordinates of red and green (0..1) inside the tile of blue level `level` (0..63).
vec2 orvikLut64TileUv(float level, vec2 rg) {
    float ty = floor(level / 8.0);
    float tx = level - 8.0 * ty;
    vec2 texel = 64.0 * vec2(tx, ty) + 0.5 + 63.0 * rg;  // image texel coordinates, rows top-down
    return vec2(texel.x / 512.0, 1.0 - texel.y / 512.0);
}

// Whether the texture of this _TexelSize (1/w, 1/h, w, h) can hold the 8 x 8 tiles.
bool orvikLut64Usable(vec4 texelSize) { return texelSize.z >= 64.0 && texelSize.z == texelSize.w; }

// The colour c (clamped to 0..1) through the lookup.
vec3 orvikLut64(sampler2D lut, vec3 c) {
    c = clamp(c, 0.0, 1.0);
    float b = 63.0 * c.b;
    float b0 = floor(b);
    float b1 = min(b0 + 1.0, 63.0);
    vec3 lo = texture(lut, orvikLut64TileUv(b0, c.rg)).rgb;
    vec3 hi = texture(lut, orvikLut64TileUv(b1, c.rg)).rgb;
    return mix(lo, hi, b - b0);
}

// The adjustment by a lookup that holds the look at amount +1:
//     out = clamp(c + a (lut(c) - c), 0, 1),   a = clamp(amount, -1, 1),
// so amount 0 or an identity lookup gives c back and a negative amount pushes the other way.
// Without a usable lookup (orvikLut64Usable) c comes back unchanged.
vec3 orvikLut64Adjust(sampler2D lut, vec4 texelSize, vec3 c, float amount) {
    if (!orvikLut64Usable(texelSize)) return c;
    float a = clamp(amount, -1.0, 1.0);
    return clamp(c + a * (orvikLut64(lut, c) - c), 0.0, 1.0);
}
