// Basic photo adjustments of category 3 (3_2000 to 3_2007): the colour lookup read (through
// lut64.glsl's orvikLutTiled, linear filtering) and the alpha-channel tone curve read (exact
// texels, texelFetch, so the curve does not depend on the bound texture's filter mode).
#include "lut64.glsl"

// The 64-level lookup image, layout "lay": levels - 1 = lay.x (63), one tile = lay.y of the width
// (0.125), lay.z tiles per row (8), one texel = lay.w of the width (1/512). Seen as an
// image (top row first), tile b (blue level b) sits in tile row floor(b / tiles) and column
// b mod tiles; inside a tile red grows to the right and green downward. Texture rows are
// bottom-up, so image row y is texel row height - 1 - y. A layout without levels (x < 1) reads
// as the standard (63, 0.125, 8, 1/512).
vec4 orvikPhotoLutLayout(vec4 lay) {
    return lay.x < 1.0 ? vec4(63.0, 0.125, 8.0, 0.001953125) : lay;
}

// The looked-up colour of c (0..1 per channel): trilinear over the levels (lut64.glsl).
vec3 orvikPhotoLut(sampler2D lut, vec3 c, vec4 lay) { return orvikLutTiled(lut, c, orvikPhotoLutLayout(lay), true); }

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
