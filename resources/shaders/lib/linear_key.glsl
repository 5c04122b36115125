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

// YCbCr removal: the part of c's chroma along the key colour's chroma is taken out, by amount.
vec3 orvikSpillRemoveYCbCr(vec3 c, vec3 key, float amount) {
    vec3 p = orvikRgbToYuv(c);
    vec2 kc = orvikRgbToYuv(key).yz - 0.5;
    float n = length(kc);
    if (n < 1e-4) return c;
    vec2 u = kc / n;
    vec2 pc = p.yz - 0.5;
    float along = max(dot(pc, u), 0.0);
    pc -= u * along * amount;
    return clamp(orvikYuvToRgb(vec3(p.x, pc + 0.5)), 0.0, 1.0);
}

// HSL removal: the saturation of c falls by amount times the closeness of its hue to the key's
// (1 at the key's hue, 0 from 60 degrees away); hue and lightness stay.
vec3 orvikSpillRemoveHsl(vec3 c, vec3 key, float amount) {
    vec3 h = orvikRgbToHsl(c);
    vec3 kh = orvikRgbToHsl(key);
    if (kh.y < 1e-4) return c;
    float dh = abs(h.x - kh.x);
    dh = min(dh, 1.0 - dh);
    float closeness = clamp(1.0 - dh * 6.0, 0.0, 1.0);
    return mix(c, vec3(h.z), closeness * amount);
}
