// The lighter blur passes of a deep-glow step (the versions tuned for speed), beside the 7-tap
// pass of deep_glow.glsl.
#include "deep_glow.glsl"

// The UV step of one blur pass: size / 2 pixels of the picture along the axis at `angle` (or
// across it), as orvikDeepGlowBlur orients its axes.
vec2 orvikDeepGlowHalfStep(vec4 texelSize, float size, float angle, bool secondAxis, float ratioWtoH) {
    vec2 axis = secondAxis ? vec2(-sin(angle), cos(angle)) : vec2(cos(angle), sin(angle));
    return vec2(axis.x / ratioWtoH, axis.y) * texelSize.y * (size / 2.0);
}

// One blur pass of 5 binomial taps (1 4 6 4 1) / 16 spanning +-size pixels, oriented as
// orvikDeepGlowBlur.
vec4 orvikDeepGlowBlur5(sampler2D tex, vec4 texelSize, vec2 uv, float size, float angle, bool secondAxis,
                        float ratioWtoH) {
    vec2 stepUv = orvikDeepGlowHalfStep(texelSize, size, angle, secondAxis, ratioWtoH);
    return orvikGauss5Taps(tex, uv, stepUv, texelSize.xy * 0.5, vec2(1.0) - texelSize.xy * 0.5);
}

// The same 5 binomial taps in 3 reads: each outer pair (weights 4 and 1 at 1 and 2 steps) read
// once at its weighted centre, 1.2 steps out, with weight 5 / 16, which the bilinear filter turns
// back into the pair.
vec4 orvikDeepGlowBlur3(sampler2D tex, vec4 texelSize, vec2 uv, float size, float angle, bool secondAxis,
                        float ratioWtoH) {
    vec2 d = orvikDeepGlowHalfStep(texelSize, size, angle, secondAxis, ratioWtoH) * 1.2;
    vec2 lo = texelSize.xy * 0.5, hi = vec2(1.0) - texelSize.xy * 0.5;
    return texture(tex, clamp(uv, lo, hi)) * (6.0 / 16.0) +
           (texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi))) * (5.0 / 16.0);
}
