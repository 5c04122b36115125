// Colour-loop map: a pixel coloured by a closed three-colour loop at its luma. Straight colours.
#include "lib/color.glsl"
#include "lib/blend.glsl"

// The colour at t on the loop c0 (t = 0) -> c2 (t = 1/3) -> c4 (t = 2/3) -> c0 (t = 1), linear
// between neighbours; t is wrapped into [0, 1) first, so any offset is a turn of the loop and
// a running offset never jumps.
vec3 orvikSpctralLoop(float t, vec3 c0, vec3 c2, vec3 c4) {
    float p = fract(t) * 3.0;
    if (p < 1.0) return mix(c0, c2, p);
    if (p < 2.0) return mix(c2, c4, p - 1.0);
    return mix(c4, c0, p - 2.0);
}

// The map of pixel c: the loop colour at luma601(c) + offset, mixed back towards c by intensity
// (0: the loop colour, 1: the pixel); the pixel's alpha is kept, the colours' alphas are not used.
vec4 orvikSpctralMap(vec4 c, vec4 g0, vec4 g2, vec4 g4, float offset, float intensity) {
    vec3 g = orvikSpctralLoop(orvikLuma601(c.rgb) + offset, g0.rgb, g2.rgb, g4.rgb);
    return vec4(mix(g, c.rgb, clamp(intensity, 0.0, 1.0)), c.a);
}

// The map m of pixel c laid over c in Overlay (c the base), mixed in by opacity (0: m itself).
vec4 orvikSpctralOverlay(vec4 c, vec4 m, float opacity) {
    vec3 o = orvikBlendOverlay(c.rgb, m.rgb);
    return vec4(mix(m.rgb, o, clamp(opacity, 0.0, 1.0)), c.a);
}
