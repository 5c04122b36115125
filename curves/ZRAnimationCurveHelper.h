#pragma once
// Conversions between typed keyframes and engine curves, the join of one-component curves into
// one multi-component curve, typed curves from easing strips, and typed curves from lists of
// (in-handle, anchor, out-handle) control-point triples.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "curves/EasingFunctions.h"
#include "platform/math/KeyframeCurve.h"
#include "curves/ZRAnimationCurve.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Curve {

class ZRAnimationCurveHelper {
public:
    ZRAnimationCurveHelper() = delete;

    using FloatCurve = ZRAnimationCurve<float>;
    // The joined curve: Vector2, Vector3 or Vector4 keyframes for 2, 3 or 4 inputs, float otherwise.
    using CombinedKeyFrames = std::variant<ZRKeyFrameArray<float>, ZRKeyFrameArray<orvik::Vector2>,
                                           ZRKeyFrameArray<orvik::Vector3>, ZRKeyFrameArray<orvik::Vector4>>;

    // A typed float curve (wrap mode once) holding the keys of the kind's strip; Linear takes the
    // strip Liner. Step and numbers outside 0..31 throw std::invalid_argument
    // "Undefined Easing Function: " + the kind's name or number.
    static std::shared_ptr<FloatCurve> EaseToAnimationCurve(EasingFunctions::Ease kind);

    // Triples (in-handle, anchor, out-handle) to a new typed float curve with wrap mode once.
    static std::shared_ptr<FloatCurve> BezierToAnimationCurve(std::span<const orvik::Vector2> points);
    // Replaces the keyframes of `curve` by those built from the triples; floor(N / 3) keys, points
    // past 3K ignored, fewer than 3 points no keys. Weights are not clamped.
    static void BezierToAnimationCurve(FloatCurve& curve, std::span<const orvik::Vector2> points);
    // The keyframes built from the triples.
    static ZRKeyFrameArray<float> BezierToKeyFrames(std::span<const orvik::Vector2> points);

    // (to.y - from.y) / (to.x - from.x); a vertical pair gives +infinity when from.y < to.y,
    // -infinity otherwise (a handle on its key included).
    static float Tangent(orvik::Vector2 from, orvik::Vector2 to) noexcept;
    // (to.x - from.x) / |length|; 0.01 when length is 0.
    static float Weight(orvik::Vector2 from, orvik::Vector2 to, float length) noexcept;

    // One float keyframe per engine key. With a repeat table (key index -> count m), the segment
    // ending at key i is repeated m times inside its own span when the table holds i - 1.
    static ZRKeyFrameArray<float> CreateFromAnimationCurve(const orvik::AnimationCurve& curve,
                                                           const std::map<int, int>* loopCount = nullptr);
    // Keyframe i takes the time of engine key i and the text Strs[i] (ZRIndexError when Strs is short).
    static ZRKeyFrameArray<std::string> CreateFromAnimationCurve_String(const std::vector<std::string>& Strs,
                                                                        const orvik::AnimationCurve& curve);

    // Joins one-component curves on the union of their key times (see the source for the rules).
    // Throws ZRIndexError for an empty list.
    static CombinedKeyFrames CombineCurves(const std::vector<ZRKeyFrameArray<float>>& curves);

    // (value, slope) of the curve at the time; the slope is the mean of the forward and backward
    // differences with step 0.001.
    static std::pair<float, float> CalTangent(const FloatCurve& curve, float time);
};

} // namespace ZRCoreRender::Curve
