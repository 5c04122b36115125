/*
 * Turns easing strips, control-point triples and engine curves into typed keyframes, and merges
 * several float curves into one with vector values. An easing kind goes from strip to engine curve
 * and then through CreateFromAnimationCurve, while raw triples go straight to BezierToKeyFrames,
 * which takes slopes and weights from Tangent and Weight. CombineCurves first gives its inputs a
 * common list of key times, sampling the missing keys with CalTangent, and JoinComponents then
 * zips them by index. No state is kept between calls; an undefined easing, too few texts or an
 * empty curve list throws.
 */
#include "curves/ZRAnimationCurveHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "curves/EasingAnimationCurve.h"
#include "curves/EasingStrips.h"

namespace ZRCoreRender::Curve {

namespace {

// Both handle weights of a key that CombineCurves inserts: about a third of the span to the
// neighbour.
constexpr float kInsertedWeight = 0.33333f;
constexpr float kTangentStep = 0.001f;

// Array c becomes component c. Needs at least as many arrays as V has components, all of equal
// length, because the key count and the times are read from array 0 alone; CombineCurves ensures
// this by re-keying on one time list.
template <class V>
ZRKeyFrameArray<V> JoinComponents(const std::vector<ZRKeyFrameArray<float>>& rekeyed) {
    constexpr int n = CurveComponentCount<V>();
    const std::size_t count = rekeyed[0].size();
    ZRKeyFrameArray<V> out(count);
    for (std::size_t k = 0; k < count; ++k) {
        auto& dst = out[k];
        dst.time = rekeyed[0][k].time;
        for (int c = 0; c < n; ++c) {
            const auto& src = rekeyed[static_cast<std::size_t>(c)][k];
            dst.value[c] = src.value;
            dst.inSlope[c] = src.inSlope;
            dst.outSlope[c] = src.outSlope;
            dst.inWeight[c] = src.inWeight;
            dst.outWeight[c] = src.outWeight;
        }
    }
    return out;
}

} // namespace

float ZRAnimationCurveHelper::Tangent(orvik::Vector2 from, orvik::Vector2 to) noexcept {
    const float dx = to.x - from.x;
    if (dx == 0.0f) {
        return from.y < to.y ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return (to.y - from.y) / dx;
}

// Callers pass the two points left to right, while the length may have either sign. The numerator
// keeps its sign, so an out-handle at x 0.8 of a key at 1 with the next key at 2 gives -0.2.
float ZRAnimationCurveHelper::Weight(orvik::Vector2 from, orvik::Vector2 to, float length) noexcept {
    if (length == 0.0f) return 0.01f;
    return (to.x - from.x) / std::fabs(length);
}

std::shared_ptr<ZRAnimationCurveHelper::FloatCurve> ZRAnimationCurveHelper::EaseToAnimationCurve(EasingFunctions::Ease kind) {
    std::span<const orvik::Vector2> strip;
    if (kind == EasingFunctions::Ease::Linear) {
        strip = LinerStrip();
    } else if (kind != EasingFunctions::Ease::Step) {
        strip = EasingStrip(kind);
    }
    // Step gets no strip above, so it ends here together with any kind whose lookup came back
    // empty.
    if (strip.empty()) throw std::invalid_argument(UndefinedEasingMessage(kind));
    const orvik::AnimationCurve engine = EasingAnimationCurve::BezierToAnimationCurve(strip);
    auto curve = std::make_shared<FloatCurve>(orvik::WrapMode::Once, orvik::WrapMode::Once);
    curve->UpdateKeyFrames(CreateFromAnimationCurve(engine));
    return curve;
}

// Point 3k+1 is the anchor of key k, so the neighbouring anchors sit at 3k-2 and 3k+4. Integer
// division drops an incomplete last triple, which keeps those indexes inside the span. With
// anchors (0, 0) and (1, 1) and the second in-handle at (0.7, 1), key 1 gets inSlope 0 and
// inWeight 0.3.
ZRKeyFrameArray<float> ZRAnimationCurveHelper::BezierToKeyFrames(std::span<const orvik::Vector2> p) {
    const std::size_t keyCount = p.size() / 3;
    ZRKeyFrameArray<float> keys(keyCount);
    for (std::size_t k = 0; k < keyCount; ++k) {
        const orvik::Vector2 in = p[3 * k], anchor = p[3 * k + 1], out = p[3 * k + 2];
        auto& key = keys[k];
        key.time = anchor.x;
        key.value = anchor.y;
        // No segment leads into the first key, so its in-handle is ignored; the last key's
        // out-handle is treated the same way below.
        if (k == 0) {
            key.inSlope = 0.0f;
            key.inWeight = 0.0f;
        } else {
            const orvik::Vector2 prevAnchor = p[3 * k - 2];
            key.inSlope = Tangent(in, anchor);
            key.inWeight = Weight(in, anchor, anchor.x - prevAnchor.x);
        }
        if (k + 1 == keyCount) {
            key.outSlope = 0.0f;
            key.outWeight = 0.0f;
        } else {
            const orvik::Vector2 nextAnchor = p[3 * k + 4];
            key.outSlope = Tangent(anchor, out);
            key.outWeight = Weight(anchor, out, nextAnchor.x - anchor.x);
        }
    }
    return keys;
}

void ZRAnimationCurveHelper::BezierToAnimationCurve(FloatCurve& curve, std::span<const orvik::Vector2> points) {
    curve.UpdateKeyFrames(BezierToKeyFrames(points));
}

std::shared_ptr<ZRAnimationCurveHelper::FloatCurve> ZRAnimationCurveHelper::BezierToAnimationCurve(
    std::span<const orvik::Vector2> points) {
    auto curve = std::make_shared<FloatCurve>(orvik::WrapMode::Once, orvik::WrapMode::Once);
    BezierToAnimationCurve(*curve, points);
    return curve;
}

ZRKeyFrameArray<float> ZRAnimationCurveHelper::CreateFromAnimationCurve(const orvik::AnimationCurve& curve,
                                                                        const std::map<int, int>* loopCount) {
    auto toKeyFrame = [](const orvik::Keyframe& k, float time) {
        ZRAnimationCurveKeyFrame<float> out;
        out.time = time;
        out.value = k.value;
        out.inSlope = k.inTangent;
        out.outSlope = k.outTangent;
        out.inWeight = k.inWeight;
        out.outWeight = k.outWeight;
        return out;
    };
    const auto keys = curve.keys();
    ZRKeyFrameArray<float> result;
    result.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The default-constructed iterator is a mere placeholder and must not be compared. The
        // next condition tests loopCount and i first, so short-circuiting keeps it untouched.
        const auto repeat = (loopCount != nullptr && i > 0) ? loopCount->find(static_cast<int>(i) - 1) : std::map<int, int>::const_iterator{};
        if (loopCount == nullptr || i == 0 || repeat == loopCount->end()) {
            result.push_back(toKeyFrame(keys[i], keys[i].time));
            continue;
        }
        const int m = repeat->second;
        const float a = keys[i - 1].time;
        const float b = keys[i].time;
        // Each pass ends with key i, and all but the last then restart from key i-1 slightly
        // later, so the jump back is almost vertical. Keys at 0 and 1 with the table {0: 2} become
        // key 0 at 0, key 1 at 0.5, key 0 at 0.50001 and key 1 at 1.
        for (int j = 0; j < m; ++j) {
            const float t = a + (b - a) / static_cast<float>(m) * static_cast<float>(j + 1);
            result.push_back(toKeyFrame(keys[i], t));
            if (j + 1 < m) result.push_back(toKeyFrame(keys[i - 1], t + 0.00001f));
        }
    }
    return result;
}

ZRKeyFrameArray<std::string> ZRAnimationCurveHelper::CreateFromAnimationCurve_String(const std::vector<std::string>& Strs,
                                                                                     const orvik::AnimationCurve& curve) {
    const auto keys = curve.keys();
    ZRKeyFrameArray<std::string> result(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Checked per key, so surplus texts are ignored and a curve without keys passes even with
        // no texts.
        if (i >= Strs.size()) {
            throw ZRIndexError("CreateFromAnimationCurve_String: " + std::to_string(Strs.size()) + " texts for " +
                               std::to_string(keys.size()) + " keys");
        }
        result[i].time = keys[i].time;
        result[i].value = Strs[i];
    }
    return result;
}

std::pair<float, float> ZRAnimationCurveHelper::CalTangent(const FloatCurve& curve, float time) {
    const float v = curve.Evaluate(time);
    const float ahead = curve.Evaluate(time + kTangentStep);
    const float behind = curve.Evaluate(time - kTangentStep);
    // Apart from rounding this equals (ahead - behind) / 0.002. At a corner it yields the mean of
    // both sides: slopes 0 and 2 give 1.
    const float slope = ((ahead - v) / kTangentStep + (v - behind) / kTangentStep) * 0.5f;
    return {v, slope};
}

ZRAnimationCurveHelper::CombinedKeyFrames ZRAnimationCurveHelper::CombineCurves(
    const std::vector<ZRKeyFrameArray<float>>& curves) {
    if (curves.empty()) throw ZRIndexError("CombineCurves: the list of curves is empty");

    std::vector<FloatCurve> typed;
    typed.reserve(curves.size());
    for (const auto& keys : curves) {
        typed.emplace_back(orvik::WrapMode::Once, orvik::WrapMode::Once);
        typed.back().UpdateKeyFrames(keys);
    }

    // Every key time of every input, without exact duplicates, ascending.
    std::vector<float> times;
    for (const auto& keys : curves) {
        for (const auto& k : keys) {
            if (std::find(times.begin(), times.end(), k.time) == times.end()) times.push_back(k.time);
        }
    }
    // A plain < on NaN breaks the strict weak ordering std::sort requires, so NaN times are
    // ordered after all numbers.
    std::sort(times.begin(), times.end(), [](float a, float b) {
        if (std::isnan(a)) return false;
        if (std::isnan(b)) return true;
        return a < b;
    });

    // Each input re-keyed at every gathered time: its own key where it has one at exactly that
    // time, otherwise a key on the curve with the central-difference slope.
    std::vector<ZRKeyFrameArray<float>> rekeyed(curves.size());
    // With key times {0, 1} and {0, 0.5, 1}, the first input gains a key at 0.5 and both end up
    // with three keys at matching indexes.
    for (std::size_t c = 0; c < curves.size(); ++c) {
        auto& out = rekeyed[c];
        out.reserve(times.size());
        for (const float t : times) {
            // Exact comparison works because t was copied from a key. The search stops at the
            // first match, so several keys of one input at the same time collapse into the first.
            const auto own = std::find_if(curves[c].begin(), curves[c].end(), [t](const auto& k) { return k.time == t; });
            if (own != curves[c].end()) {
                out.push_back(*own);
                continue;
            }
            const auto [value, slope] = CalTangent(typed[c], t);
            ZRAnimationCurveKeyFrame<float> k;
            k.time = t;
            k.value = value;
            k.inSlope = slope;
            k.outSlope = slope;
            k.inWeight = kInsertedWeight;
            k.outWeight = kInsertedWeight;
            out.push_back(k);
        }
    }

    // One input, or more than four, yields input 0 alone, still re-keyed on the times of all
    // inputs. Element 0 exists because an empty list was rejected at the top.
    switch (curves.size()) {
    case 2: return JoinComponents<orvik::Vector2>(rekeyed);
    case 3: return JoinComponents<orvik::Vector3>(rekeyed);
    case 4: return JoinComponents<orvik::Vector4>(rekeyed);
    default: return std::move(rekeyed[0]);
    }
}

} // namespace ZRCoreRender::Curve
