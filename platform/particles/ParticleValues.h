#pragma once
// Value forms of the particle simulation: keyframe curves with weighted tangents and wrap
// modes (the runtime's curve), min-max curves (constant, curve, two curves, two constants), colour gradients with
// colour and alpha keys, and min-max gradients (colour, gradient, two colours, two gradients,
// random colour). See platform/particles/README.md.
//
// Min-max forms take a time (usually the particle's normalised age 0..1) and a lerp factor in
// [0, 1] (the particle's own random number) that picks a point between the two bounds of the
// random modes; the single modes ignore the factor.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/KeyframeCurve.h"

namespace orvik::particles {

// The keyframe curve is the runtime's (platform/math/KeyframeCurve.h): weighted Bezier
// tangents, pre and post wrap modes Once (= Clamp), Loop, PingPong.
using orvik::AnimationCurve;
using orvik::Keyframe;
using orvik::WeightedMode;
using orvik::WrapMode;

enum class MinMaxCurveMode : std::uint8_t {
    Constant = 0,      // `constant`
    Curve = 1,         // `curve` x `curveMultiplier`
    TwoCurves = 2,     // between `curveMin` and `curveMax`, x `curveMultiplier`
    TwoConstants = 3,  // between `constantMin` and `constantMax`
};

struct MinMaxCurve {
    MinMaxCurveMode mode = MinMaxCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    float curveMultiplier = 1.0f;
    AnimationCurve curve;
    AnimationCurve curveMin;
    AnimationCurve curveMax;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}  // NOLINT: a number is a constant curve
    MinMaxCurve(float multiplier, AnimationCurve c)
        : mode(MinMaxCurveMode::Curve), curveMultiplier(multiplier), curve(std::move(c)) {}
    MinMaxCurve(float multiplier, AnimationCurve lo, AnimationCurve hi)
        : mode(MinMaxCurveMode::TwoCurves), curveMultiplier(multiplier), curveMin(std::move(lo)), curveMax(std::move(hi)) {}
    MinMaxCurve(float lo, float hi) : mode(MinMaxCurveMode::TwoConstants), constantMin(lo), constantMax(hi) {}

    // Value at `time` for a particle whose random factor is `lerp` (0..1).
    [[nodiscard]] float Evaluate(float time, float lerp = 0.0f) const;

    friend bool operator==(const MinMaxCurve&, const MinMaxCurve&) = default;
};

enum class GradientMode : std::uint8_t {
    Blend = 0,            // linear interpolation between keys
    Fixed = 1,            // the value of the next key at or after the time (steps)
    PerceptualBlend = 2,  // interpolation in linear light (sRGB decoded, blended, encoded)
};

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0.0f;
    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Colour over 0..1 from separate colour and alpha keys. The default gradient is white, opaque:
// colour keys white at 0 and 1, alpha keys 1 at 0 and 1. Before the first key / after the last
// the end key holds; no keys give white (colour) or 1 (alpha).
class Gradient {
public:
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // Keys are sorted by time (stable).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    [[nodiscard]] Color Evaluate(float time) const;

    [[nodiscard]] const std::vector<GradientColorKey>& colorKeys() const noexcept { return colorKeys_; }
    [[nodiscard]] const std::vector<GradientAlphaKey>& alphaKeys() const noexcept { return alphaKeys_; }
    [[nodiscard]] GradientMode mode() const noexcept { return mode_; }
    void setMode(GradientMode m) noexcept { mode_ = m; }

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

enum class MinMaxGradientMode : std::uint8_t {
    Color = 0,         // `color`
    Gradient = 1,      // `gradient` at the time
    TwoColors = 2,     // between `colorMin` and `colorMax` by the lerp factor
    TwoGradients = 3,  // between `gradientMin` and `gradientMax` at the time, by the lerp factor
    RandomColor = 4,   // `gradient` at the lerp factor (the time is ignored)
};

struct MinMaxGradient {
    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    Color color = Color(1, 1, 1, 1);
    Color colorMin = Color(1, 1, 1, 1);
    Color colorMax = Color(1, 1, 1, 1);
    Gradient gradient;
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : color(c) {}  // NOLINT: a colour is a one-colour gradient
    MinMaxGradient(Gradient g) : mode(MinMaxGradientMode::Gradient), gradient(std::move(g)) {}  // NOLINT
    MinMaxGradient(const Color& lo, const Color& hi) : mode(MinMaxGradientMode::TwoColors), colorMin(lo), colorMax(hi) {}
    MinMaxGradient(Gradient lo, Gradient hi)
        : mode(MinMaxGradientMode::TwoGradients), gradientMin(std::move(lo)), gradientMax(std::move(hi)) {}
    // A gradient sampled at a random point per particle.
    static MinMaxGradient RandomColor(Gradient g) {
        MinMaxGradient r(std::move(g));
        r.mode = MinMaxGradientMode::RandomColor;
        return r;
    }

    [[nodiscard]] Color Evaluate(float time, float lerp = 0.0f) const;

    friend bool operator==(const MinMaxGradient&, const MinMaxGradient&) = default;
};

}  // namespace orvik::particles
