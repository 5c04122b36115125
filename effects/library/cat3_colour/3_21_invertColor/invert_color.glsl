// Inversion of the invert effects (cat3_colour/3_21_invertColor/), on straight colour in 0..1.
// `mask` selects what is inverted, `amount` (0..1) how far: 0 keeps the colour, 1 inverts fully.
#include "lib/color.glsl"

// Each channel c of x with mask c = 1 becomes mix(x, 1 - x, amount); the others are kept.
vec4 orvikInvertChannels(vec4 x, vec4 mask, float amount) {
    return mix(x, vec4(1.0) - x, clamp(mask, 0.0, 1.0) * amount);
}

// In HSL: mask.x the hue, mask.y the saturation, mask.z the lightness. The hue is inverted to
// its complement on the colour wheel (h + 0.5, so `amount` turns it by amount x 180 degrees);
// saturation and lightness become mix(v, 1 - v, amount).
vec3 orvikInvertHsl(vec3 rgb, vec4 mask, float amount) {
    vec3 hsl = orvikRgbToHsl(clamp(rgb, 0.0, 1.0));
    vec3 w = clamp(mask.xyz, 0.0, 1.0) * amount;
    hsl.x = fract(hsl.x + 0.5 * w.x);
    hsl.yz = mix(hsl.yz, vec2(1.0) - hsl.yz, w.yz);
    return orvikHslToRgb(hsl);
}
