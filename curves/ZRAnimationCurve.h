#pragma once
// Typed keyframe curves: every animated value of the engine is an array of typed keyframes with
// per-component slopes and weights. ZRAnimationCurve<T> splits each keyframe into one engine key
// per component of T, keeps one engine curve (orvik::AnimationCurve) per component and
// recombines the components when evaluated.
//
// Supported value types and their components:
//   Vector4 (x, y, z, w), Color (r, g, b, a), Vector3 (x, y, z), Vector2 (x, y): one engine curve each;
//   double: one curve, narrowed to single precision; float: one curve;
//   int32_t: one curve of the value as float, slopes and weights from int_inS_ouS_inW_outW,
//            evaluated with the integer rule (see EvaluateInt);
//   std::string: never interpolated; texts go to a time -> text map (see EvaluateString).
// Any other T compiles (parameters of every value type own a curve slot) but adding a key or
// evaluating fails with ZRInvalidCastError.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/KeyframeCurve.h"
#include "common/NumberText.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Curve {

// A value type the curve machinery does not handle.
class ZRInvalidCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Reading past the keys of a curve (for example evaluating an integer curve without keys).
class ZRIndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A second text key at a time the text map already holds.
class ZRDuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// ---- Component access -------------------------------------------------------------------------

template <class T>
inline constexpr bool kIsCurveVector = std::is_same_v<T, orvik::Vector2> || std::is_same_v<T, orvik::Vector3> ||
                                       std::is_same_v<T, orvik::Vector4> || std::is_same_v<T, orvik::Color>;

// Number of engine curves for T (1 for every non-vector type).
template <class T>
constexpr int CurveComponentCount() {
    if constexpr (std::is_same_v<T, orvik::Vector4> || std::is_same_v<T, orvik::Color>) return 4;
    else if constexpr (std::is_same_v<T, orvik::Vector3>) return 3;
    else if constexpr (std::is_same_v<T, orvik::Vector2>) return 2;
    else return 1;
}

// Whether engine keys can be made from T (texts are held but not interpolated).
template <class T>
inline constexpr bool kIsCurveNumeric = kIsCurveVector<T> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                        std::is_same_v<T, std::int32_t>;

template <class T>
const char* CurveTypeName() {
    if constexpr (std::is_same_v<T, orvik::Vector4>) return "Vector4";
    else if constexpr (std::is_same_v<T, orvik::Vector3>) return "Vector3";
    else if constexpr (std::is_same_v<T, orvik::Vector2>) return "Vector2";
    else if constexpr (std::is_same_v<T, orvik::Color>) return "Color";
    else if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else return "unsupported type";
}

[[noreturn]] inline void ThrowInvalidCast(const char* operation, const char* typeName) {
    throw ZRInvalidCastError(std::string(operation) + ": value type " + typeName + " is not supported by keyframe curves");
}

// Component c of a numeric value, as float.
template <class T>
float CurveComponent(const T& v, int c) {
    if constexpr (kIsCurveVector<T>) return v[c];
    else if constexpr (std::is_same_v<T, float>) return v;
    else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::int32_t>) return static_cast<float>(v);
    else { (void)v; (void)c; ThrowInvalidCast("CurveComponent", CurveTypeName<T>()); }
}

// Sets component c of a numeric value from a float (double widened; int truncated by the caller).
template <class T>
void SetCurveComponent(T& v, int c, float f) {
    if constexpr (kIsCurveVector<T>) v[c] = f;
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) { (void)c; v = f; }
    else { (void)v; (void)c; (void)f; ThrowInvalidCast("SetCurveComponent", CurveTypeName<T>()); }
}

// A float converted to a 32-bit integer, failing instead of overflowing.
inline std::int32_t CheckedFloatToInt(double v, const char* what) {
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
        throw orvik::NumberOverflowError(std::string(what) + ": value " + orvik::NumberText::FormatShortest(v) +
                                         " does not fit a 32-bit integer");
    }
    return static_cast<std::int32_t>(v);
}

// ---- Keyframes ----------------------------------------------------------------------------------

template <class T>
struct ZRAnimationCurveKeyFrame {
    float time = 0.0f;
    T value{};
    T inSlope{};
    T outSlope{};
    T inWeight{};
    T outWeight{};
    // Integer curves only: x = in weight, y = out weight, z = in slope, w = out slope.
    orvik::Vector4 int_inS_ouS_inW_outW{};
};

template <class T>
using ZRKeyFrameArray = std::vector<ZRAnimationCurveKeyFrame<T>>;

// ---- Typed curve --------------------------------------------------------------------------------

template <class T>
class ZRAnimationCurve {
public:
    using KeyFrame = ZRAnimationCurveKeyFrame<T>;
    using KeyFrameArray = ZRKeyFrameArray<T>;
    static constexpr int kComponents = CurveComponentCount<T>();

    ZRAnimationCurve(orvik::WrapMode preWrap, orvik::WrapMode postWrap) : _preWrap(preWrap), _outWrap(postWrap) {
        ClearAllAnimationCurve();
    }

    // Replaces the keys by the array (kept, not copied); the text map is rebuilt and sorted by time.
    // Texts of earlier keys are dropped too, so replacing the keys of a text curve with keys at
    // the same times does not fail as duplicates.
    void UpdateKeyFrames(std::shared_ptr<const KeyFrameArray> keyFrames) {
        ClearAllAnimationCurve();
        _stringList.clear();
        AllKeyFrames = std::move(keyFrames);
        if (AllKeyFrames) CovertValueToAnimationCurve(*AllKeyFrames);
    }
    void UpdateKeyFrames(KeyFrameArray keyFrames) {
        UpdateKeyFrames(std::make_shared<const KeyFrameArray>(std::move(keyFrames)));
    }

    // Adds the keyframe's components to the engine curves (a text to the text map).
    void AddKeyFrameToAnimationCurve(const KeyFrame& k) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            _AnimationCurves[0].AddKey(EngineKey(k, 0));
        } else if constexpr (std::is_same_v<T, std::string>) {
            for (const auto& entry : _stringList) {
                if (entry.first == k.time) {
                    throw ZRDuplicateKeyError("ZRAnimationCurve: a text key at time " +
                                              orvik::NumberText::FormatShortest(k.time) + " has already been added");
                }
            }
            _stringList.emplace_back(k.time, k.value);
        } else if constexpr (kIsCurveNumeric<T>) {
            for (int c = 0; c < kComponents; ++c) _AnimationCurves[static_cast<std::size_t>(c)].AddKey(EngineKey(k, c));
        } else {
            (void)k;
            ThrowInvalidCast("ZRAnimationCurve::AddKeyFrameToAnimationCurve", CurveTypeName<T>());
        }
    }

    // Adds every keyframe as the single-key overload would in array order, but each engine curve
    // takes its keys in one step (one rebuild); neither clears, nor sets AllKeyFrames, nor sorts texts.
    void AddKeyFrameToAnimationCurve(const KeyFrameArray& keyFrames) {
        if constexpr (std::is_same_v<T, std::string>) {
            for (const auto& k : keyFrames) AddKeyFrameToAnimationCurve(k);
        } else if constexpr (kIsCurveNumeric<T>) {
            if (keyFrames.empty()) return;
            std::vector<orvik::Keyframe> keys(keyFrames.size());
            for (int c = 0; c < kComponents; ++c) {
                for (std::size_t i = 0; i < keyFrames.size(); ++i) keys[i] = EngineKey(keyFrames[i], c);
                _AnimationCurves[static_cast<std::size_t>(c)].AddKeys(keys);
            }
        } else {
            if (!keyFrames.empty()) ThrowInvalidCast("ZRAnimationCurve::AddKeyFrameToAnimationCurve", CurveTypeName<T>());
        }
    }

    [[nodiscard]] T Evaluate(float time) const {
        if constexpr (kIsCurveVector<T>) {
            T v{};
            for (int c = 0; c < kComponents; ++c) v[c] = _AnimationCurves[static_cast<std::size_t>(c)].Evaluate(time);
            return v;
        } else if constexpr (std::is_same_v<T, double>) {
            return static_cast<double>(_AnimationCurves[0].Evaluate(time));
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return EvaluateInt(time);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Evaluate_String(time);
        } else if constexpr (std::is_same_v<T, float>) {
            return _AnimationCurves[0].Evaluate(time);
        } else {
            (void)time;
            ThrowInvalidCast("ZRAnimationCurve::Evaluate", CurveTypeName<T>());
        }
    }

    // The keyframe array last given to UpdateKeyFrames (null before).
    std::shared_ptr<const KeyFrameArray> AllKeyFrames;

    [[nodiscard]] const std::vector<orvik::AnimationCurve>& AnimationCurves() const noexcept { return _AnimationCurves; }
    [[nodiscard]] const std::vector<std::pair<float, std::string>>& StringList() const noexcept { return _stringList; }
    [[nodiscard]] orvik::WrapMode PreWrapMode() const noexcept { return _preWrap; }
    [[nodiscard]] orvik::WrapMode PostWrapMode() const noexcept { return _outWrap; }

private:
    void ClearAllAnimationCurve() {
        _AnimationCurves.clear();
        _AnimationCurves.resize(static_cast<std::size_t>(kComponents));
        for (auto& curve : _AnimationCurves) {
            curve.setPreWrapMode(_preWrap);
            curve.setPostWrapMode(_outWrap);
        }
    }

    // The engine key of component c of a numeric keyframe (integers: slopes and weights from
    // int_inS_ouS_inW_outW).
    static orvik::Keyframe EngineKey(const KeyFrame& k, int c) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            (void)c;
            return orvik::Keyframe(k.time, static_cast<float>(k.value), k.int_inS_ouS_inW_outW.z,
                                   k.int_inS_ouS_inW_outW.w, k.int_inS_ouS_inW_outW.x, k.int_inS_ouS_inW_outW.y);
        } else {
            return orvik::Keyframe(k.time, CurveComponent(k.value, c), CurveComponent(k.inSlope, c),
                                   CurveComponent(k.outSlope, c), CurveComponent(k.inWeight, c),
                                   CurveComponent(k.outWeight, c));
        }
    }

    void CovertValueToAnimationCurve(const KeyFrameArray& keyFrames) {
        AddKeyFrameToAnimationCurve(keyFrames);
        if (!_stringList.empty()) {
            std::stable_sort(_stringList.begin(), _stringList.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
    }

    // Between keys the integer leaves the previous key's value only once the curve has fully
    // reached the next whole number in its direction of travel; within 0.01 of a key's value it
    // is that key's value.
    [[nodiscard]] std::int32_t EvaluateInt(float t) const {
        const auto keys = _AnimationCurves[0].keys();
        const std::size_t n = keys.size();
        if (n == 0) throw ZRIndexError("ZRAnimationCurve::Evaluate: the integer curve has no keys");
        const orvik::Keyframe* prev = &keys[0];
        const orvik::Keyframe* next = &keys[n - 1];
        for (std::size_t i = 0; i < n; ++i) {
            if (keys[i].time <= t) prev = &keys[i];
            if (keys[n - 1 - i].time > t) next = &keys[n - 1 - i];
        }
        const float v = _AnimationCurves[0].Evaluate(t);
        if (std::fabs(v - prev->value) < 0.01f) return orvik::NumberText::RoundToInt32(prev->value);
        if (std::fabs(v - next->value) < 0.01f) return orvik::NumberText::RoundToInt32(next->value);
        if (v > prev->value) return CheckedFloatToInt(std::floor(v), "ZRAnimationCurve::Evaluate");
        return CheckedFloatToInt(std::ceil(v), "ZRAnimationCurve::Evaluate");
    }

    // At or after the last time the last text; between two times the earlier one's; before the
    // first time the last text; no texts give "".
    [[nodiscard]] std::string Evaluate_String(float t) const {
        const std::size_t n = _stringList.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 == n) return _stringList[i].second;
            if (_stringList[i].first <= t && t < _stringList[i + 1].first) return _stringList[i].second;
        }
        return std::string();
    }

    std::vector<std::pair<float, std::string>> _stringList;   // time -> text, in map order
    std::vector<orvik::AnimationCurve> _AnimationCurves;
    orvik::WrapMode _preWrap;
    orvik::WrapMode _outWrap;
};

} // namespace ZRCoreRender::Curve
