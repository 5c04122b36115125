// The light and space generators of light/ (6_22 … 6_28): their picture space, light drawn on
// black turned into straight colour with coverage, and the hue turn of their colours.
#include "lib/color.glsl"

// The fragment's point in the generator space: centred on the target, in units of its height
// (x widened by the aspect), turned by `angleDeg` degrees, then moved by `offset`.
vec2 orvikLightSpace(vec2 uv, float angleDeg, vec2 offset) {
    vec2 p = (uv - 0.5) * vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    float a = radians(angleDeg);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    return p - offset;
}

// A divisor that keeps its sign and stays at least `least` away from 0.
float orvikLightSafeDivisor(float d, float least) { return d < 0.0 ? min(d, -least) : max(d, least); }

// Light on black as straight colour with coverage: the brightest channel m (at most 1, times
// `opacity`) is the coverage, the colour is light / m; no coverage is transparent black.
vec4 orvikLightCoverage(vec3 light, float opacity) {
    light = max(light, vec3(0.0));
    float m = max(max(light.r, light.g), light.b);
    float a = min(m, 1.0) * clamp(opacity, 0.0, 1.0);
    if (!(a > 0.0)) return vec4(0.0);
    return vec4(clamp(light / m, 0.0, 1.0), a);
}

// The colour with its hue turned by `degrees` (greys stay grey).
vec3 orvikLightHueTurn(vec3 c, float degrees) {
    vec3 hsv = orvikRgbToHsv(clamp(c, 0.0, 1.0));
    hsv.x = fract(hsv.x + fract(degrees / 360.0));
    return orvikHsvToRgb(hsv);
}
