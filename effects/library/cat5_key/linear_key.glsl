// Linear colour key and key spill removal. Colours are straight (not premultiplied) RGB in 0..1.
#include "lib/color.glsl"

// ---- linear colour key -------------------------------------------------------------------------

// The distance of c from the key colour k by the match type: 0 RGB (Euclidean distance / sqrt 3),
// 1 Rec. 601 luma, 2 the mean of the channels, 3 R, 4 G, 5 B (absolute differences). 0..1.
float orvikLinearKeyDistance(vec3 c, vec3 k, int type) {
    if (type == 1) return abs(orvikLuma601(c) - orvikLuma601(k));
    if (type == 2) return abs((c.r + c.g + c.b) - (k.r + k.g + k.b)) / 3.0;
    if (type == 3) return abs(c.r - k.r);
    if (type == 4) return abs(c.g - k.g);
    if (type == 5) return abs(c.b - k.b);
    return length(c - k) * 0.57735027;
}

// The kept share: 0 up to the tolerance, rising linearly to 1 over the softness beyond it.
float orvikLinearKeyKeep(float d, float tolerance, float softness) {
    return clamp((d - tolerance) / max(softness, 1e-4), 0.0, 1.0);
}

// ---- key spill ---------------------------------------------------------------------------------

// How strongly c is a key colour: green or blue standing out from the two other channels
// (0 at a lead of 0.05 or less, 1 from a lead of 0.30), times the pixel's alpha.
float orvikSpillKeyWeight(vec4 c) {
    float lead = max(c.g - max(c.r, c.b), c.b - max(c.r, c.g));
    return clamp((lead - 0.05) * 4.0, 0.0, 1.0) * c.a;
}

// The removal data of a blurred key-colour pixel b (rgb the key colour, a its weight), worked out
// once at the working size: rg = 0.5 + 0.5 × the unit chroma direction (Cb, Cr) of the key colour,
// b = its hue (0..1), a = the removal amount min(2 × weight × stepSize, 1) (0 for a grey key).
vec4 orvikSpillKeyInfo(vec4 b, float stepSize) {
    vec2 kc = orvikRgbToYuv(b.rgb).yz - 0.5;
    float n = length(kc);
    if (n < 1e-3 || b.a <= 0.0) return vec4(0.5, 0.5, 0.0, 0.0);
    return vec4(0.5 + 0.5 * kc / n, orvikRgbToHsv(b.rgb).x, clamp(2.0 * b.a * stepSize, 0.0, 1.0));
}

// YCbCr removal from the key data: the part of c's chroma along the key's chroma direction is
// taken out by the amount; luma stays.
vec3 orvikSpillRemoveYCbCrInfo(vec3 c, vec4 info) {
    vec2 u = info.rg * 2.0 - 1.0;
    vec3 p = orvikRgbToYuv(c);
    vec2 pc = p.yz - 0.5;
    pc -= u * (max(dot(pc, u), 0.0) * info.a);
    return clamp(orvikYuvToRgb(vec3(p.x, pc + 0.5)), 0.0, 1.0);
}

// HSL removal from the key data: c moves towards the grey of its own lightness (its saturation
// falls) by the amount times the closeness of its hue to the key's (1 at the key's hue, 0 from
// 60 degrees away); hue and lightness stay.
vec3 orvikSpillRemoveHslInfo(vec3 c, vec4 info) {
    float x = max(max(c.r, c.g), c.b);
    float n = min(min(c.r, c.g), c.b);
    if (x - n <= 0.0) return c;
    float dh = abs(orvikRgbToHsv(c).x - info.b);
    dh = min(dh, 1.0 - dh);
    float closeness = clamp(1.0 - dh * 6.0, 0.0, 1.0);
    return mix(c, vec3(0.5 * (x + n)), closeness * info.a);
}
