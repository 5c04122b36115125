// The blur passes of the deep-glow versions tuned for speed, beside the pass of deep_glow.glsl.
#include "deep_glow.glsl"

// The kernel (side reads' reach and weight, as orvikDeepGlowBlur(size)) as wide as 5 binomial taps
// (1 4 6 4 1) / 16 one size / 2 apart (variance 1, fourth moment 2.5, in taps): three reads at 0
// and +-sqrt(2.5) taps with weights 3/5 and 1/5 have the same two moments.
vec2 orvikDeepGlowBlur5(float size) { return vec2(size * (1.5811388 / 2.0), 0.2); }

// The same 5 binomial taps with each outer pair (weights 4 and 1 at 1 and 2 steps) read once at
// its weighted centre, 1.2 steps out, with weight 5 / 16.
vec2 orvikDeepGlowBlur3(float size) { return vec2(size * (1.2 / 2.0), 5.0 / 16.0); }

// One blur pass with either kernel, oriented as orvikDeepGlowBlur.
vec4 orvikDeepGlowBlur5(sampler2D tex, vec4 texelSize, vec2 uv, float size, float angle, bool secondAxis,
                        float ratioWtoH) {
    vec2 k = orvikDeepGlowBlur5(size);
    return orvikDeepGlowThreeReads(tex, uv, orvikDeepGlowAxisStep(texelSize, k.x, angle, secondAxis, ratioWtoH), k.y);
}

vec4 orvikDeepGlowBlur3(sampler2D tex, vec4 texelSize, vec2 uv, float size, float angle, bool secondAxis,
                        float ratioWtoH) {
    vec2 k = orvikDeepGlowBlur3(size);
    return orvikDeepGlowThreeReads(tex, uv, orvikDeepGlowAxisStep(texelSize, k.x, angle, secondAxis, ratioWtoH), k.y);
}
