// Denoise. Around the pixel c (texel centre of the input) sample i = 0 .. N - 1, N = clamp(
// _Iterations, 1, 100), lies on a golden-angle spiral: radius _Radius * sqrt((i + 0.5) / N)
// pixels, angle 2.39996323 i (bilinear reads, edges clamped). The tolerance is
// s = 0.15 * max(luma(c), F) with F = ORVIK_DENOISE_LUMA_FLOOR (0.0; 6_11_1 compiles this file
// with 0.5); a sample x weighs exp(-|x.rgb - c.rgb|^2 / (2 s^2)) when s > 0, and 1 if x.rgb
// equals c.rgb, 0 otherwise, when s is 0. The centre weighs 1. The weighted mean m of the samples
// (all four channels) gives mix(c, m, clamp(_Opacity, 0, 1)).
#property _InputTex texture black
#property _Iterations int 60
#property _Radius float 1.5
#property _Opacity float 1.0
#pass 0 blend=off
#include "lib/color.glsl"
#ifndef ORVIK_DENOISE_LUMA_FLOOR
#define ORVIK_DENOISE_LUMA_FLOOR 0.0
#endif
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_InputTex, 0));
    vec4 c = texture(_InputTex, v_uv);
    float s = 0.15 * max(orvikLuma601(c.rgb), ORVIK_DENOISE_LUMA_FLOOR);
    int n = clamp(_Iterations, 1, 100);
    vec4 sum = c;
    float total = 1.0;
    for (int i = 0; i < 100; ++i) {
        if (i >= n) break;
        float r = _Radius * sqrt((float(i) + 0.5) / float(n));
        float a = 2.39996323 * float(i);
        vec4 x = texture(_InputTex, v_uv + r * vec2(cos(a), sin(a)) * texel);
        vec3 d = x.rgb - c.rgb;
        float w = s > 0.0 ? exp(-dot(d, d) / (2.0 * s * s)) : (all(equal(x.rgb, c.rgb)) ? 1.0 : 0.0);
        sum += w * x;
        total += w;
    }
    fragColor = mix(c, sum / total, clamp(_Opacity, 0.0, 1.0));
}
