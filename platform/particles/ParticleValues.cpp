/*
 * Turns a time and a per-particle random factor into a number or a colour. The min-max forms
 * switch on their mode and pass curve or gradient lookups on, blending two results where the mode
 * has two bounds. Gradient colour and alpha go through one shared key search, which relies on
 * SetKeys having sorted both lists.
 */
#include "platform/particles/ParticleValues.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace orvik::particles {

namespace {

float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float LinearToSrgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

template <class Key, class Value, class Get, class Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // Past the end checks, the search stops at the first key at or after t, so a.time < t <=
    // b.time and i stays in range.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // With keys at 0, 0.5 and 1, t = 0.2 gives the key at 0.5.
    if (mode == GradientMode::Fixed) return get(b);
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return mix(get(a), get(b), f);
}

}  // namespace

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
    case MinMaxCurveMode::Constant:
        return constant;
    case MinMaxCurveMode::Curve:
        return curve.Evaluate(time) * curveMultiplier;
    // The multiplier scales the blended result here, while TwoConstants ignores it: bounds 2 and 6
    // with lerp 0.25 give 3.
    case MinMaxCurveMode::TwoCurves:
        return Mathf::LerpUnclamped(curveMin.Evaluate(time), curveMax.Evaluate(time), lerp) * curveMultiplier;
    case MinMaxCurveMode::TwoConstants:
        return Mathf::LerpUnclamped(constantMin, constantMax, lerp);
    }
    return constant;
}

Gradient::Gradient()
    : colorKeys_{{Color(1, 1, 1, 1), 0.0f}, {Color(1, 1, 1, 1), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : mode_(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stability matters for keys sharing a time: between the end keys, the first one given ends
    // the blend before that time and the last one starts the blend after it, making a hard step.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    const bool perceptual = mode_ == GradientMode::PerceptualBlend;
    const Color rgb = EvaluateKeys(
        colorKeys_, time, mode_, Color(1, 1, 1, 1), [](const GradientColorKey& k) { return k.color; },
        [perceptual](const Color& a, const Color& b, float f) {
            if (!perceptual) return Color::LerpUnclamped(a, b, f);
            Color r;
            // Blending in linear light puts the midpoint of black and white near 0.735 instead of
            // 0.5. Alpha is left out because Evaluate replaces it below.
            for (int i = 0; i < 3; ++i)
                r[i] = LinearToSrgb(Mathf::LerpUnclamped(SrgbToLinear(a[i]), SrgbToLinear(b[i]), f));
            return r;
        });
    // Alpha has its own key times and blends linearly even in PerceptualBlend; Fixed steps it like
    // the colour.
    const float alpha = EvaluateKeys(
        alphaKeys_, time, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    return Color(rgb.r, rgb.g, rgb.b, alpha);
}

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
    case MinMaxGradientMode::Color:
        return color;
    case MinMaxGradientMode::Gradient:
        return gradient.Evaluate(time);
    case MinMaxGradientMode::TwoColors:
        return Color::LerpUnclamped(colorMin, colorMax, lerp);
    case MinMaxGradientMode::TwoGradients:
        return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
    case MinMaxGradientMode::RandomColor:
        // The random factor serves as the gradient position, so a constant factor gives a constant
        // colour at any age.
        return gradient.Evaluate(lerp);
    }
    return color;
}

}  // namespace orvik::particles
