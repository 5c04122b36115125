#include "platform/particles/ParticleValues.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace orvik::particles {

namespace {

constexpr float kThird = 1.0f / 3.0f;

bool KeyTimeLess(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float OutWeight(const Keyframe& k) {
    const bool weighted = (static_cast<int>(k.weightedMode) & static_cast<int>(WeightedMode::Out)) != 0;
    return weighted ? Mathf::Clamp01(k.outWeight) : kThird;
}

float InWeight(const Keyframe& k) {
    const bool weighted = (static_cast<int>(k.weightedMode) & static_cast<int>(WeightedMode::In)) != 0;
    return weighted ? Mathf::Clamp01(k.inWeight) : kThird;
}

// One cubic Bezier coordinate at parameter u.
float Bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

float BezierSlope(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.0f - u;
    return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float t) {
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float w0 = OutWeight(k0);
    const float w1 = InWeight(k1);
    const float s = Mathf::Clamp01((t - k0.time) / dt);
    const float y1 = k0.value + w0 * dt * k0.outTangent;
    const float y2 = k1.value - w1 * dt * k1.inTangent;
    if (w0 == kThird && w1 == kThird) return Bezier(k0.value, y1, y2, k1.value, s);  // time is linear in u
    // Normalised time control points 0, w0, 1 - w1, 1: monotonic for weights in [0, 1].
    const float x1 = w0, x2 = 1.0f - w1;
    float lo = 0.0f, hi = 1.0f, u = s;
    for (int i = 0; i < 24; ++i) {
        const float x = Bezier(0.0f, x1, x2, 1.0f, u) - s;
        if (std::fabs(x) < 1e-7f) break;
        if (x > 0.0f) hi = u; else lo = u;
        const float d = BezierSlope(0.0f, x1, x2, 1.0f, u);
        float next = d > 1e-6f ? u - x / d : 0.5f * (lo + hi);
        if (next <= lo || next >= hi) next = 0.5f * (lo + hi);
        u = next;
    }
    return Bezier(k0.value, y1, y2, k1.value, u);
}

// Applies a wrap mode to a time outside [first, last].
float WrapTime(float t, float first, float last, WrapMode mode) {
    const float range = last - first;
    if (range <= 0.0f) return first;
    switch (mode) {
    case WrapMode::Clamp:
        return Mathf::Clamp(t, first, last);
    case WrapMode::Loop: {
        float r = std::fmod(t - first, range);
        if (r < 0.0f) r += range;
        return first + r;
    }
    case WrapMode::PingPong: {
        float r = std::fmod(t - first, 2.0f * range);
        if (r < 0.0f) r += 2.0f * range;
        return first + (r <= range ? r : 2.0f * range - r);
    }
    }
    return Mathf::Clamp(t, first, last);
}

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
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (mode == GradientMode::Fixed) return get(b);
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return mix(get(a), get(b), f);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), KeyTimeLess);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto index = std::upper_bound(keys_.begin(), keys_.end(), key, KeyTimeLess) - keys_.begin();
    keys_.insert(keys_.begin() + index, key);
    return static_cast<int>(index);
}

float AnimationCurve::EvaluateInRange(float t) const {
    // Last key whose time is <= t, then its segment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(t, 0.0f), KeyTimeLess);
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    return EvaluateSegment(*(next - 1), *next, t);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const float first = keys_.front().time, last = keys_.back().time;
    if (t < first) t = WrapTime(t, first, last, preWrap_);
    else if (t > last) t = WrapTime(t, first, last, postWrap_);
    if (t >= last) return keys_.back().value;
    return EvaluateInRange(t);
}

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
    case MinMaxCurveMode::Constant:
        return constant;
    case MinMaxCurveMode::Curve:
        return curve.Evaluate(time) * curveMultiplier;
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
            for (int i = 0; i < 3; ++i)
                r[i] = LinearToSrgb(Mathf::LerpUnclamped(SrgbToLinear(a[i]), SrgbToLinear(b[i]), f));
            return r;
        });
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
        return gradient.Evaluate(lerp);
    }
    return color;
}

}  // namespace orvik::particles
