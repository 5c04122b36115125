/*
 * Builds engine curves that reproduce easing functions over times 0 to 1. Linear and step kinds
 * are made directly; the others go through a strip of cubic Bezier control points, turned into
 * weighted keys. A separate route samples the easing function at even times and smooths the inner
 * keys.
 */
#include "curves/EasingAnimationCurve.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "curves/EasingStrips.h"

namespace ZRCoreRender::Curve {

// Falls back to the number when the kind has no name, so a value outside the enumeration still
// gives a usable message.
std::string UndefinedEasingMessage(EasingFunctions::Ease kind) {
    const char* name = EasingFunctions::EaseName(kind);
    return std::string("Undefined Easing Function: ") +
           (name != nullptr ? std::string(name) : std::to_string(static_cast<int>(kind)));
}

orvik::AnimationCurve EasingAnimationCurve::StepAnimationCurve() {
    // Two keys share time 0.5, value 0 listed before value 1, to place the jump there; zero
    // tangents go with the level halves.
    return orvik::AnimationCurve({orvik::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), orvik::Keyframe(0.5f, 0.0f, 0.0f, 0.0f),
                                  orvik::Keyframe(0.5f, 1.0f, 0.0f, 0.0f), orvik::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
}

orvik::AnimationCurve EasingAnimationCurve::EaseToAnimationCurve(EasingFunctions::Ease kind) {
    if (kind == EasingFunctions::Ease::Linear) return orvik::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    if (kind == EasingFunctions::Ease::Step) return StepAnimationCurve();
    const auto strip = EasingStrip(kind);
    // An empty strip marks a kind without control points; stopping here keeps it from the
    // conversion, which reads strip[0].
    if (strip.empty()) throw std::invalid_argument(UndefinedEasingMessage(kind));
    return BezierToAnimationCurve(strip);
}

orvik::AnimationCurve EasingAnimationCurve::BezierToAnimationCurve(std::span<const orvik::Vector2> strip) {
    orvik::AnimationCurve curve;
    BezierToAnimationCurve(curve, strip);
    return curve;
}

void EasingAnimationCurve::BezierToAnimationCurve(orvik::AnimationCurve& curve, std::span<const orvik::Vector2> strip) {
    const std::size_t n = strip.size();
    if (s_ThrowException) {
        // Must precede the next test, since n is unsigned and n - 4 would wrap for shorter strips.
        // Neighbouring segments share an end point, so 4, 7 and 10 points pass, while 6 leaves a
        // remainder of 2.
        if (n < 4) throw std::invalid_argument("The number of control point strips should more than 4!");
        if ((n - 4) % 3 != 0) throw std::invalid_argument("The number of control point strips N should be (N-4)%3==0");
    }
    std::vector<orvik::Keyframe> keys;
    const std::size_t segments = n >= 4 ? (n - 4) / 3 + 1 : 0;
    keys.reserve(segments + 1);
    // The outgoing zeros are placeholders that the first segment overwrites; nothing precedes this
    // key, so its incoming side stays zero.
    orvik::Keyframe first(strip[0].x, strip[0].y, 0.0f, 0.0f, 0.0f, 0.0f);
    keys.push_back(first);
    for (std::size_t j = 0; j < segments; ++j) {
        const orvik::Vector2 a = strip[3 * j], h1 = strip[3 * j + 1], h2 = strip[3 * j + 2], b = strip[3 * j + 3];
        const float span = b.x - a.x;
        // keys[j] is the segment's start, pushed by the previous pass or before the loop; only now
        // is its outgoing handle known.
        keys[j].outTangent = Tangent(a, h1);
        keys[j].outWeight = Weight(a, h1, span);
        // The incoming side is the slope of the last handle and its share of the segment's width.
        // With a = (0, 0), h2 = (0.75, 0.5) and b = (1, 1), the slope is 0.5 / 0.25 = 2 and the
        // weight 0.25.
        orvik::Keyframe next(b.x, b.y, (b.y - h2.y) / (b.x - h2.x), 0.0f, (b.x - h2.x) / span, 0.0f);
        keys.push_back(next);
    }
    curve.SetKeys(std::move(keys));
}

orvik::AnimationCurve EasingAnimationCurve::EaseToAnimationCurveBruteForce(EasingFunctions::Ease kind, int segements) {
    orvik::AnimationCurve curve;
    if (segements <= 0) return curve;
    const auto f = EasingFunctions::GetEasingFunction(kind);
    if (f == nullptr) {
        throw std::logic_error("EaseToAnimationCurveBruteForce: no easing function for kind " +
                               std::to_string(static_cast<int>(kind)));
    }
    std::vector<orvik::Keyframe> keys;
    keys.reserve(static_cast<std::size_t>(segements));
    // segements counts keys, not gaps, so 5 gives times 0, 0.25, 0.5, 0.75 and 1.
    const float last = static_cast<float>(segements - 1);
    for (int i = 0; i < segements; ++i) {
        const float time = static_cast<float>(i) / last;
        keys.emplace_back(time, f(0.0f, 1.0f, time));
    }
    curve.SetKeys(std::move(keys));
    // Runs after SetKeys because it addresses keys by index in the curve; the first and last keys
    // are left out.
    for (int i = 1; i + 1 < segements; ++i) curve.SmoothTangents(i, 0.0f);
    return curve;
}

} // namespace ZRCoreRender::Curve
