// The frosted-glass scatter of cat1_distort/optics/1_27_frostGlass/ (both versions), on the reads
// of glass_scatter.glsl. The including shader declares _Strength, _Degree, _Scale, _Smooth,
// _Fusion and _Style as the classes store them (_Scale as 101 - slider, _Fusion as 11 - slider,
// _Strength and _Degree mapped by style).
#include "glass_scatter.glsl"

// The lattice point of the integer pixel p: (p x S) / 101 in integers, S = max(floor(scale + 0.5), 1),
// so the stored 101 (slider 0) scatters every pixel on its own and smaller values share one
// scatter over blocks of about 101 / S pixels.
ivec2 orvikFrostLattice(ivec2 p, float scale) {
    int s = max(int(floor(scale + 0.5)), 1);
    return (p * s) / 101;
}

// The offset of read `seed` of the lattice point a in a picture `height` pixels high: style 1 a
// disc of radius strength x height / 100 with the distance exponent degree (orvikScatterRing);
// any other style a square of radius strength x height (orvikScatterSquare).
ivec2 orvikFrostOffset(ivec2 a, int seed, int style, float strength, float degree, float height) {
    if (style == 1) return orvikScatterRing(a, seed, strength * height / 100.0, degree);
    return orvikScatterSquare(a, seed, strength * height);
}

// The number of reads averaged: _Smooth clamped to 1 .. 10.
int orvikFrostReads(int smoothness) { return clamp(smoothness, 1, 10); }

// The share of the scattered picture in the result: 1 / max(fusion, 1).
float orvikFrostShare(float fusion) { return 1.0 / max(fusion, 1.0); }
