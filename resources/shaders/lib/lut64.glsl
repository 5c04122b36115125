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
// Texels are read exactly (texelFetch) and interpolated here, so the result does not depend on the
// texture's filter mode: bilinear in red and green inside the tiles of the blue levels floor(N b)
// and the next one, the two mixed by the fraction of N b (trilinear). A tile reaches from its first
// to its last texel centre, so no read takes anything from a neighbouring tile.
vec3 orvikLutTexel(sampler2D lut, int tile, ivec2 rg, vec4 lay, bool rowsBottomUp) {
    int tiles = int(lay.z + 0.5);
    int tileTexels = int(lay.y / lay.w + 0.5);
    int x = (tile % tiles) * tileTexels + rg.x;
    int yImage = (tile / tiles) * tileTexels + rg.y;
    int y = rowsBottomUp ? textureSize(lut, 0).y - 1 - yImage : yImage;
    return texelFetch(lut, ivec2(x, y), 0).rgb;
}

vec3 orvikLutTileBilinear(sampler2D lut, int tile, vec2 rg, vec4 lay, bool rowsBottomUp) {
    int top = int(lay.x + 0.5);
    vec2 p0 = floor(rg);
    vec2 f = rg - p0;
    ivec2 a = ivec2(p0);
    ivec2 b = min(a + 1, ivec2(top));
    vec3 c00 = orvikLutTexel(lut, tile, ivec2(a.x, a.y), lay, rowsBottomUp);
    vec3 c10 = orvikLutTexel(lut, tile, ivec2(b.x, a.y), lay, rowsBottomUp);
    vec3 c01 = orvikLutTexel(lut, tile, ivec2(a.x, b.y), lay, rowsBottomUp);
    vec3 c11 = orvikLutTexel(lut, tile, ivec2(b.x, b.y), lay, rowsBottomUp);
    return mix(mix(c00, c10, f.x), mix(c01, c11, f.x), f.y);
}

// The looked-up colour of c (clamped to 0..1) in the layout "lay".
vec3 orvikLutTiled(sampler2D lut, vec3 c, vec4 lay, bool rowsBottomUp) {
    vec3 p = clamp(c, 0.0, 1.0) * lay.x;
    float b0 = floor(p.b);
    int t0 = int(b0);
    int t1 = min(t0 + 1, int(lay.x + 0.5));
    vec3 lo = orvikLutTileBilinear(lut, t0, p.rg, lay, rowsBottomUp);
    vec3 hi = orvikLutTileBilinear(lut, t1, p.rg, lay, rowsBottomUp);
    return mix(lo, hi, p.b - b0);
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
