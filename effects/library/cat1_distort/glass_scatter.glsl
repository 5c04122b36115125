// Scattered reads of the ground and frosted glass effects (cat1_distort/optics/1_26_groundGlass/,
// 1_27_frostGlass/): each output pixel reads whole texels of the picture at pseudo-random offsets
// drawn from lib/noise.glsl's orvikPixelHash, so the same pixel scatters the same way on every draw.
#include "lib/noise.glsl"

// The hash of an integer lattice point a, for the draw `seed` (0, 1, ...) and the axis (0 x, 1 y):
// orvikPixelHash(a + (3571 axis, 7919 seed)).
float orvikScatterHash(ivec2 a, int seed, int axis) {
    return orvikPixelHash(vec2(a) + vec2(float(3571 * axis), float(7919 * seed)));
}

// The texel of tex at the integer pixel p, clamped to the picture.
vec4 orvikScatterTexel(sampler2D tex, ivec2 p) {
    ivec2 size = textureSize(tex, 0);
    return texelFetch(tex, clamp(p, ivec2(0), size - 1), 0);
}

// A whole-pixel offset within +-radius on each axis: floor((2 h - 1) radius + 0.5) per axis, with
// the hashes of the lattice point a for the draw seed.
ivec2 orvikScatterSquare(ivec2 a, int seed, float radius) {
    vec2 h = vec2(orvikScatterHash(a, seed, 0), orvikScatterHash(a, seed, 1));
    return ivec2(floor((2.0 * h - 1.0) * radius + 0.5));
}

// A whole-pixel offset on a disc: angle 2 pi h0, distance radius h1^degree (degree near 0 keeps
// the reads near the rim, large values near the centre), rounded as above.
ivec2 orvikScatterRing(ivec2 a, int seed, float radius, float degree) {
    float angle = 6.2831853 * orvikScatterHash(a, seed, 0);
    float d = radius * pow(max(orvikScatterHash(a, seed, 1), 1e-6), max(degree, 0.0));
    return ivec2(floor(vec2(cos(angle), sin(angle)) * d + 0.5));
}
