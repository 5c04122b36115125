#pragma once
// Engine curves (orvik::AnimationCurve) built from easing kinds: from a kind's Bezier strip, from
// a strip given by the caller, or by sampling the kind's easing function.
#include <span>

#include "curves/EasingFunctions.h"
#include "platform/math/KeyframeCurve.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Curve {

class EasingAnimationCurve {
public:
    EasingAnimationCurve() = delete;

    // Strips are validated (at least 4 points, N - 4 a multiple of 3); always set.
    static constexpr bool s_ThrowException = true;

    // Four unweighted keys with zero slopes, (0, 0) (0.5, 0) (0.5, 1) (1, 1): a jump at 0.5.
    static orvik::AnimationCurve StepAnimationCurve();

    // Linear: the straight two-key curve (0, 0) -> (1, 1); Step: StepAnimationCurve; the other
    // kinds: the kind's strip. Any other number throws std::invalid_argument
    // "Undefined Easing Function: " followed by the kind's name or number.
    static orvik::AnimationCurve EaseToAnimationCurve(EasingFunctions::Ease kind);

    // A new curve from a strip; throws std::invalid_argument for a strip of the wrong length.
    static orvik::AnimationCurve BezierToAnimationCurve(std::span<const orvik::Vector2> strip);
    // Replaces the keys of `curve` by those of the strip. Key j takes the out handle P(3j+1) as
    // slope and weight, key j+1 the in handle P(3j+2); the first key's in side and the last key's
    // out side are 0. Slopes are plain divisions: a vertical handle gives an infinite slope.
    static void BezierToAnimationCurve(orvik::AnimationCurve& curve, std::span<const orvik::Vector2> strip);

    // `segements` unweighted keys at i / (segements - 1) sampled from the kind's easing function,
    // then tangent smoothing (weight 0) on every inner key. A kind without a function throws
    // std::logic_error at the first key.
    static orvik::AnimationCurve EaseToAnimationCurveBruteForce(EasingFunctions::Ease kind, int segements);

    // Unguarded slope and weight of a handle.
    static float Tangent(orvik::Vector2 from, orvik::Vector2 to) { return (to.y - from.y) / (to.x - from.x); }
    static float Weight(orvik::Vector2 from, orvik::Vector2 to, float length) { return (to.x - from.x) / length; }
};

// "Undefined Easing Function: " followed by the kind's name, or its number when it has none.
std::string UndefinedEasingMessage(EasingFunctions::Ease kind);

} // namespace ZRCoreRender::Curve
