// The colorize of the gradient-map effects (cat3_colour/3_16_gradientMap/) that pull a pixel
// towards a hue, a saturation and a value. Straight colours in [0, 1].
#include "lib/color.glsl"

// The pixel c recoloured to hue h (degrees, 0 red, 120 green, 240 blue, taken modulo 360) and
// saturation s, its HSV value (largest channel) scaled by v:
//     k = HSV to RGB of (h / 360, clamp(s, 0, 1), clamp(max(c) * v, 0, 1));
// then mixed into c by a: c + (k - c) * clamp(a, 0, 1). a = 0 keeps c.
vec3 orvikColorizeHsv(vec3 c, float h, float s, float v, float a) {
    float value = max(max(c.r, c.g), c.b);
    vec3 k = orvikHsvToRgb(vec3(fract(h / 360.0), clamp(s, 0.0, 1.0), clamp(value * v, 0.0, 1.0)));
    return mix(c, k, clamp(a, 0.0, 1.0));
}
