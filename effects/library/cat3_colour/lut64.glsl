// The 64-level colour lookups: the general tiled read (orvikLutTiled) that every grading effect
// uses, and the fixed-layout adjustment of the ZR_Adjust series (cat3_colour/3_2201 to 3_2206).
//
// Layout (the bundled identity is resources/CubeFile/lut64_org.png): a square image of 8 x 8 tiles
// of 64 x 64 texels (512 x 512). In the image as stored, top row first, the tile in tile row ty and
// tile column tx holds blue level 8 ty + tx of 63; inside a tile red grows to the right and green
// downward, level i of 63 at texel i of the tile. Textures keep their rows bottom-up (a PNG's top
// row is v = 1), so the centre of the texel of red level r and green level g in tile (tx, ty) is
//     u = (64 tx + r + 0.5) / 512,    v = 1 - (64 ty + g + 0.5) / 512.
//
// The lookup is trilinear (orvikLutTiled below): red and green interpolated between the texel
// centres of the tiles of the blue levels floor(63 b) and the next one, the two mixed by the
// fraction of 63 b; no read takes anything from a neighbouring tile.
//
// A texture that cannot hold the layout (narrower than 64 texels or not square: the black
// texture an unbound lookup reads) is no lookup, and the colour is left unchanged.

// The general tiled lookup read, shared by every effect that grades through such an image. The
// layout "lay" = (N, t, n, e): N + 1 blue levels (N = 63), a tile t of the image's width (0.125),
// n tiles per row (8), one texel e of the width (1/512). Seen as an image (top row first), tile k
// (blue level k) sits in tile row floor(k / n) and column k mod n; inside a tile red grows to the
// right and green downward, level i of N at texel i of the tile. `rowsBottomUp` says how the image
// lies in the texture: true for an image uploaded as the engine loads files (the image's top row
// is the texture's last row), false for one whose first texture row is the image's top row.
// The two reads are the texture unit's bilinear filtering at positions between texel centres (the
// lookup must be sampled with linear filtering, as every texture the engine loads is), in the tiles
// of the blue levels floor(N b) and the next one, mixed by the fraction of N b: trilinear. A tile
// reaches from its first to its last texel centre, so no read takes anything from a neighbouring tile.
// The texture coordinates of (red, green) in tile k.
vec2 orvikLutTileUv(float k, vec2 rg, vec4 lay, bool rowsBottomUp) {
    float row = floor(k / lay.z);
    vec2 tile = vec2(k - lay.z * row, row);
    vec2 uv = tile * lay.y + 0.5 * lay.w + rg * (lay.y - lay.w);  // image coordinates, top row first
    if (rowsBottomUp) uv.y = 1.0 - uv.y;
    return uv;
}

// The looked-up colour of c (clamped to 0..1) in the layout "lay".
vec3 orvikLutTiled(sampler2D lut, vec3 c, vec4 lay, bool rowsBottomUp) {
    c = clamp(c, 0.0, 1.0);
    float z = c.b * lay.x;
    float lo = floor(z);
    float hi = min(lo + 1.0, lay.x);
    vec3 a = texture(lut, orvikLutTileUv(lo, c.rg, lay, rowsBottomUp)).rgb;
    vec3 b = texture(lut, orvikLutTileUv(hi, c.rg, lay, rowsBottomUp)).rgb;
    return mix(a, b, z - lo);
}

// The layout of the bundled identity: 64 levels, 8 x 8 tiles of 64 x 64 texels, 512 x 512.
const vec4 kOrvikLut64Layout = vec4(63.0, 0.125, 8.0, 0.001953125);

// Whether the texture of this _TexelSize (1/w, 1/h, w, h) can hold the 8 x 8 tiles.
bool orvikLut64Usable(vec4 texelSize) { return texelSize.z >= 64.0 && texelSize.z == texelSize.w; }

// The colour c (clamped to 0..1) through a lookup of the bundled layout, loaded as files load.
vec3 orvikLut64(sampler2D lut, vec3 c) { return orvikLutTiled(lut, c, kOrvikLut64Layout, true); }

// The adjustment by a lookup that holds the look at amount +1:
//     out = clamp(c + a (lut(c) - c), 0, 1),   a = clamp(amount, -1, 1),
// so amount 0 or an identity lookup gives c back and a negative amount pushes the other way.
// Without a usable lookup (orvikLut64Usable) c comes back unchanged.
vec3 orvikLut64Adjust(sampler2D lut, vec4 texelSize, vec3 c, float amount) {
    if (!orvikLut64Usable(texelSize)) return c;
    float a = clamp(amount, -1.0, 1.0);
    return clamp(c + a * (orvikLut64(lut, c) - c), 0.0, 1.0);
}
