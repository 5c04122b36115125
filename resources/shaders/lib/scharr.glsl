// Scharr edge detection: the gradient of one value per pixel through the 3 x 3 Scharr kernels and
// the edge map made from it.
//
//   Gx = 3 (tr + br - tl - bl) + 10 (r - l)      Gy = 3 (tl + tr - bl - br) + 10 (t - b)
//
// The magnitude is divided by 16, the kernel's weight on one side, so a full 0 -> 1 step reads 1
// across the two pixels on either side of it and a flat area reads 0. Reads are clamped to the
// centres of the edge pixels (edge pixels repeated, whatever the texture's wrap mode).
#include "lib/color.glsl"

// The value a pixel contributes: the red channel of a single-channel texture, else the Rec. 601
// luma weighted by alpha (a transparent pixel counts as black, so a shape's outline is an edge).
float orvikScharrValue(vec4 c, bool singleChannel) { return singleChannel ? c.r : orvikLuma601(c.rgb) * c.a; }

float orvikScharrTap(sampler2D tex, vec2 uv, vec2 lo, vec2 hi, bool singleChannel) {
    return orvikScharrValue(texture(tex, clamp(uv, lo, hi)), singleChannel);
}

// |(Gx, Gy)| / 16 of tex about uv; texel = (1 / width, 1 / height) of tex.
float orvikScharrMagnitude(sampler2D tex, vec2 uv, vec2 texel, bool singleChannel) {
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - lo;
    float tl = orvikScharrTap(tex, uv + vec2(-texel.x, texel.y), lo, hi, singleChannel);
    float t = orvikScharrTap(tex, uv + vec2(0.0, texel.y), lo, hi, singleChannel);
    float tr = orvikScharrTap(tex, uv + texel, lo, hi, singleChannel);
    float l = orvikScharrTap(tex, uv - vec2(texel.x, 0.0), lo, hi, singleChannel);
    float r = orvikScharrTap(tex, uv + vec2(texel.x, 0.0), lo, hi, singleChannel);
    float bl = orvikScharrTap(tex, uv - texel, lo, hi, singleChannel);
    float b = orvikScharrTap(tex, uv - vec2(0.0, texel.y), lo, hi, singleChannel);
    float br = orvikScharrTap(tex, uv + vec2(texel.x, -texel.y), lo, hi, singleChannel);
    float gx = 3.0 * (tr + br - tl - bl) + 10.0 * (r - l);
    float gy = 3.0 * (tl + tr - bl - br) + 10.0 * (t - b);
    return length(vec2(gx, gy)) / 16.0;
}

// The edge value of a gradient magnitude g:
//   threshold T: magnitudes up to T give 0;
//   edge sharpness S (0.5 .. 1): above T the value rises along a smoothstep over (1 - T) x 2 (1 - S),
//     the whole way up to 1 at S = 0.5, a hard cut at S = 1;
//   contrast C: the value raised to 1 / C (0 and 1 stay put; below 1 weak edges fall away, above
//     1 they are lifted; C = 0 keeps only full edges);
//   brightness: a gain, clamped to 0 .. 1; invert != 0: 1 - value.
float orvikScharrEdge(float g, float threshold, float brightness, float contrast, float edgeShape, int invert) {
    float width = (1.0 - threshold) * clamp(2.0 * (1.0 - edgeShape), 0.0, 1.0);
    float e = width > 0.0 ? smoothstep(threshold, threshold + width, g) : (g > threshold ? 1.0 : 0.0);
    if (e > 0.0) e = contrast > 0.0 ? pow(e, 1.0 / contrast) : step(1.0, e);
    float v = clamp(e * brightness, 0.0, 1.0);
    return invert != 0 ? 1.0 - v : v;
}
