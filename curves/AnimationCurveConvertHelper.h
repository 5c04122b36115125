/*
 * Turns JSON keyframes of a value type T into looping engine curves, one for each component of T.
 * The text entry point sizes the curves, parses the text, reads the array items into typed
 * keyframes and passes them together to the batch converter, which splits them by component. A
 * second converter adds a single keyframe to curves the caller has already sized. The type decides
 * the path at compile time: numeric types produce keys, strings produce none, and other types
 * raise an invalid-cast error at run time once there is a keyframe to convert.
 */
#pragma once
// Typed keyframe text (a JSON array of typed keyframes written with their property names:
// "time", "value", "inSlope", "outSlope", "inWeight", "outWeight", "int_inS_ouS_inW_outW";
// vectors and colours as objects of their components) to engine curves, one per component.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ZRLogger.h"
#include "platform/math/KeyframeCurve.h"
#include "curves/ValueJson.h"
#include "curves/ZRAnimationCurve.h"

namespace ZRCoreRender::Curve {

template <class T>
class AnimationCurveConvertHelper {
public:
    AnimationCurveConvertHelper() = delete;

    // One engine curve per component (both wrap modes loop). An empty text is logged as an error
    // and then fails in the JSON reader (std::invalid_argument).
    static std::vector<orvik::AnimationCurve> StringToAnimationCurve(std::string_view text) {
        if (text.empty()) ZRLogger::LogError("曲线json为空:" + std::string(text));
        std::vector<orvik::AnimationCurve> curves;
        // Needed before conversion: the converters reach each component's curve with at() and add
        // none themselves, so an unsized list would throw std::out_of_range.
        ClearAllAnimationCurve(curves);
        const nlohmann::json list = ParseJsonText(text, "typed keyframe text");
        // Tested explicitly because other JSON kinds also have a size; a JSON null has size 0 and
        // would otherwise pass as an empty list of keyframes.
        if (!list.is_array()) {
            throw std::invalid_argument(std::string("typed keyframe text: expected a JSON array, found JSON ") +
                                        list.type_name());
        }
        std::vector<ZRAnimationCurveKeyFrame<T>> keyFrames;
        keyFrames.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The label carries the zero-based index, and ReadKeyFrame appends the property, so a
            // bad value in the third item is reported under "typed keyframe 2.value".
            keyFrames.push_back(ReadKeyFrame(list[i], "typed keyframe " + std::to_string(i)));
        }
        ZrKeyFramesToAnimationCurve(keyFrames, curves);
        return curves;
    }

    static void ClearAllAnimationCurve(std::vector<orvik::AnimationCurve>& curves) {
        // Clearing first makes every curve new; resize alone would keep the existing curves and
        // their keys.
        curves.clear();
        curves.resize(static_cast<std::size_t>(CurveComponentCount<T>()));
        for (auto& c : curves) {
            c.setPreWrapMode(orvik::WrapMode::Loop);
            c.setPostWrapMode(orvik::WrapMode::Loop);
        }
    }

    // One engine key per component, weighted on both sides; texts add no key.
    static void ZrKeyFrameToAnimationCurve(const ZRAnimationCurveKeyFrame<T>& k, std::vector<orvik::AnimationCurve>& curves) {
        // Discarded branches are not instantiated, so CurveComponent need not accept a text or an
        // unsupported T.
        if constexpr (std::is_same_v<T, std::string>) {
            (void)k;
            (void)curves;
        } else if constexpr (kIsCurveNumeric<T>) {
            // Curve c receives component c of the value, slopes and weights, while all components
            // share the time. A three-component keyframe at 0.5 thus adds one key at 0.5 to each
            // of three curves.
            for (int c = 0; c < CurveComponentCount<T>(); ++c) {
                curves.at(static_cast<std::size_t>(c))
                    .AddKey(orvik::Keyframe(k.time, CurveComponent(k.value, c), CurveComponent(k.inSlope, c),
                                            CurveComponent(k.outSlope, c), CurveComponent(k.inWeight, c),
                                            CurveComponent(k.outWeight, c)));
            }
        } else {
            (void)k;
            (void)curves;
            ThrowInvalidCast("AnimationCurveConvertHelper::ZrKeyFrameToAnimationCurve", CurveTypeName<T>());
        }
    }

    // The keyframes in order, as one ZrKeyFrameToAnimationCurve per keyframe would add them, each
    // engine curve rebuilt once.
    static void ZrKeyFramesToAnimationCurve(const std::vector<ZRAnimationCurveKeyFrame<T>>& keyFrames,
                                            std::vector<orvik::AnimationCurve>& curves) {
        if constexpr (std::is_same_v<T, std::string>) {
            (void)keyFrames;
            (void)curves;
        } else if constexpr (kIsCurveNumeric<T>) {
            // Returns before curves is touched, so an empty list leaves it as it was, whatever its
            // size.
            if (keyFrames.empty()) return;
            // One buffer serves all components. Each pass overwrites every slot, so no key of the
            // previous component survives.
            std::vector<orvik::Keyframe> keys(keyFrames.size());
            for (int c = 0; c < CurveComponentCount<T>(); ++c) {
                for (std::size_t i = 0; i < keyFrames.size(); ++i) {
                    const auto& k = keyFrames[i];
                    keys[i] = orvik::Keyframe(k.time, CurveComponent(k.value, c), CurveComponent(k.inSlope, c),
                                              CurveComponent(k.outSlope, c), CurveComponent(k.inWeight, c),
                                              CurveComponent(k.outWeight, c));
                }
                // Passed without std::move because the next component refills the same buffer.
                curves.at(static_cast<std::size_t>(c)).AddKeys(keys);
            }
        } else {
            // No keyframes means no error, just as the single-keyframe method would never have
            // been called; the message names that method so both paths report alike.
            if (!keyFrames.empty()) {
                ThrowInvalidCast("AnimationCurveConvertHelper::ZrKeyFrameToAnimationCurve", CurveTypeName<T>());
            }
        }
    }

private:
    // Reads the properties that are present; an absent one leaves the member as the keyframe type
    // initialised it, and unknown properties are ignored.
    static ZRAnimationCurveKeyFrame<T> ReadKeyFrame(const nlohmann::json& j, const std::string& what) {
        if (!j.is_object()) throw std::invalid_argument(what + ": expected an object, found JSON " + j.type_name());
        ZRAnimationCurveKeyFrame<T> k;
        // Generic so that one body serves members of different types: the member passed in selects
        // the JSON conversion.
        auto field = [&](const char* key, auto& target) {
            const auto it = j.find(key);
            if (it == j.end()) return;
            using V = std::decay_t<decltype(target)>;
            // An unsupported member type still compiles and throws only when its property occurs
            // in the JSON.
            if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, std::int32_t> ||
                          std::is_same_v<V, bool> || std::is_same_v<V, std::string> || kIsCurveVector<V>) {
                target = JsonToValue<V>(*it, what + "." + key);
            } else {
                ThrowInvalidCast("AnimationCurveConvertHelper::StringToAnimationCurve", CurveTypeName<T>());
            }
        };
        field("time", k.time);
        field("value", k.value);
        field("inSlope", k.inSlope);
        field("outSlope", k.outSlope);
        field("inWeight", k.inWeight);
        field("outWeight", k.outWeight);
        // Kept in the typed keyframe only; neither converter passes it to the engine keys.
        field("int_inS_ouS_inW_outW", k.int_inS_ouS_inW_outW);
        return k;
    }
};

} // namespace ZRCoreRender::Curve
