// The fisheye and lens warps of cat1_distort/warp/1_16_warpFishEye/ and 1_32_lens/: both move
// points along the ray from a centre inside a disc and leave the disc's rim and everything
// outside it in place. Includes lib/sampling.glsl (reads outside the picture are transparent).
#include "lib/sampling.glsl"

// Fisheye: x is scaled by `ratio` (width / height; 1 works in texture coordinates), the disc has
// the radius `radius` in those units; the point at r = d / radius reads from r^e, e = exp(s / 2):
// a strength s > 0 magnifies the middle, s < 0 shrinks it, 0 leaves the picture unchanged.
vec2 orvikFisheyeUv(vec2 uv, vec2 centre, float ratio, float strength, float radius) {
    vec2 scale = vec2(ratio > 0.0 ? ratio : 1.0, 1.0);
    vec2 p = (uv - centre) * scale;
    float d = length(p);
    if (radius <= 0.0 || d <= 0.0 || d >= radius) return uv;
    float r = d / radius;
    return centre + p * (pow(r, exp(0.5 * strength)) / r) / scale;
}

// The fisheye of the whole picture: the disc about the middle through the four corners.
vec4 orvikFisheyeWhole(sampler2D tex, vec2 uv, float ratio, float strength) {
    float a = ratio > 0.0 ? ratio : 1.0;
    return orvikSampleInside(tex, orvikFisheyeUv(uv, vec2(0.5), a, strength, 0.5 * length(vec2(a, 1.0))));
}

// Lens: lengths in shorter sides of the picture of `pixels` (its size); inside the disc of radius
// `size` about the anchor the point at r = d / size reads from r / (1 + a (1 - r^2)), with
// a = k for an intensity k >= 0 and k / 4.5 below (the map stays monotonic down to k = -2.25):
// k > 0 magnifies the middle like a convex lens, k < 0 shrinks it like a concave one.
vec2 orvikLensUv(vec2 uv, vec2 anchor, vec2 pixels, float size, float intensity) {
    vec2 scale = pixels / min(pixels.x, pixels.y);
    vec2 p = (uv - anchor) * scale;
    float d = length(p);
    if (size <= 0.0 || d <= 0.0 || d >= size) return uv;
    float r = d / size;
    float a = intensity >= 0.0 ? intensity : intensity / 4.5;
    return anchor + p / (1.0 + a * (1.0 - r * r)) / scale;
}
