// Basic photo adjustments of category 3 (3_2000 to 3_2007): the colour lookup read and the
// alpha-channel tone curve read. Both read exact texels (texelFetch) and interpolate here, so
// the result does not depend on the filter mode of the bound texture.

// The 64-level lookup image, layout "lay": levels - 1 = lay.x (63), one tile = lay.y of the width
// (0.125), lay.z tiles per row (8), one texel = lay.w of the width (1/512). Seen as an
// image (top row first), tile b (blue level b) sits in tile row floor(b / tiles) and column
// b mod tiles; inside a tile red grows to the right and green downward. Texture rows are
// bottom-up, so image row y is texel row height - 1 - y. A layout without levels (x < 1) reads
// as the standard (63, 0.125, 8, 1/512).
vec4 orvikPhotoLutLayout(vec4 lay) {
    return lay.x < 1.0 ? vec4(63.0, 0.125, 8.0, 0.001953125) : lay;
}

vec3 orvikPhotoLutTexel(sampler2D lut, int tile, ivec2 rg, vec4 lay) {
    int tiles = int(lay.z + 0.5);
    int tileTexels = int(lay.y / lay.w + 0.5);
    int h = textureSize(lut, 0).y;
    int x = (tile % tiles) * tileTexels + rg.x;
    int yImage = (tile / tiles) * tileTexels + rg.y;
    return texelFetch(lut, ivec2(x, h - 1 - yImage), 0).rgb;
}

// Bilinear in red and green inside one tile.
vec3 orvikPhotoLutTile(sampler2D lut, int tile, vec2 rg, vec4 lay) {
    int top = int(lay.x + 0.5);
    vec2 p0 = floor(rg);
    vec2 f = rg - p0;
    ivec2 a = ivec2(p0);
    ivec2 b = min(a + 1, ivec2(top));
    vec3 c00 = orvikPhotoLutTexel(lut, tile, ivec2(a.x, a.y), lay);
    vec3 c10 = orvikPhotoLutTexel(lut, tile, ivec2(b.x, a.y), lay);
    vec3 c01 = orvikPhotoLutTexel(lut, tile, ivec2(a.x, b.y), lay);
    vec3 c11 = orvikPhotoLutTexel(lut, tile, ivec2(b.x, b.y), lay);
    return mix(mix(c00, c10, f.x), mix(c01, c11, f.x), f.y);
}

// The looked-up colour of c (0..1 per channel): trilinear over the 64 levels.
vec3 orvikPhotoLut(sampler2D lut, vec3 c, vec4 lay) {
    vec4 l = orvikPhotoLutLayout(lay);
    vec3 p = clamp(c, 0.0, 1.0) * l.x;
    float b0 = floor(p.b);
    int t0 = int(b0);
    int t1 = min(t0 + 1, int(l.x + 0.5));
    vec3 lo = orvikPhotoLutTile(lut, t0, p.rg, l);
    vec3 hi = orvikPhotoLutTile(lut, t1, p.rg, l);
    return mix(lo, hi, p.b - b0);
}

// A 256 x 1 tone curve held in the alpha channel, texel i = level(i) / 256 (so 255 maps to
// 0.99609375): the output of channel value v (0..1) is level(round(255 v)) / 255.
float orvikPhotoCurveA(sampler2D curve, float v) {
    int i = int(clamp(v, 0.0, 1.0) * 255.0 + 0.5);
    return clamp(texelFetch(curve, ivec2(i, 0), 0).a * (256.0 / 255.0), 0.0, 1.0);
}

// Brightness through the two curves: strength s in -1..1 mixes towards the darkening curve
// (s < 0, by -s) or the brightening curve (s > 0, by s); per RGB channel.
vec3 orvikPhotoBrightness(sampler2D curveMin, sampler2D curveMax, vec3 c, float s) {
    float k = clamp(abs(s), 0.0, 1.0);
    vec3 d = vec3(orvikPhotoCurveA(curveMin, c.r), orvikPhotoCurveA(curveMin, c.g), orvikPhotoCurveA(curveMin, c.b));
    vec3 u = vec3(orvikPhotoCurveA(curveMax, c.r), orvikPhotoCurveA(curveMax, c.g), orvikPhotoCurveA(curveMax, c.b));
    return mix(c, s < 0.0 ? d : u, k);
}
