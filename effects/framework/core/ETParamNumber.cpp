/*
 * Bounds parameter numbers before effects compute with them, and builds the messages for refused
 * ones. Non-finite input is reported to the caller through an empty optional or false, while
 * finite input is clamped. Loop counts get a second, tighter cap, derived from the key and the
 * slider maximum of the style.
 */
#include "effects/framework/core/ETParamNumber.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "effects/framework/core/ETEffectParamEntity.h"

namespace ET {

namespace et_param_number_detail {

// Leaves v untouched when it returns false.
bool BoundFloat(float& v) {
    if (!std::isfinite(v)) return false;
    v = std::clamp(v, static_cast<float>(-kParamNumberLimit), static_cast<float>(kParamNumberLimit));
    return true;
}

std::optional<double> SliderMax(const ETEffectParamStyle* style) {
    if (!style || style->type != ETEffectParamStyle::Type::Slider || !std::isfinite(style->slider_max)) return std::nullopt;
    return style->slider_max;
}

// Compares as double, so a fractional cap works: with a cap of 25.5, 25 passes and 30 becomes 25.
// Rounding down keeps the result from exceeding a positive cap, and the clamp keeps the cast
// within 32 bits.
std::int32_t HeldInt(std::optional<double> max, std::int32_t v) {
    if (!max || !(static_cast<double>(v) > *max)) return v;
    return static_cast<std::int32_t>(std::floor(std::clamp(*max, -kParamNumberLimit, kParamNumberLimit)));
}

}  // namespace et_param_number_detail

std::optional<double> BoundedParamNumber(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return std::clamp(v, -kParamNumberLimit, kParamNumberLimit);
}

std::optional<std::int32_t> BoundedParamInt(double v) {
    const auto bounded = BoundedParamNumber(v);
    if (!bounded) return std::nullopt;
    // Clamping comes first, so the rounded result fits an int32: 5e9 becomes 1000000.
    return orvik::NumberText::RoundToInt32(*bounded);
}

bool BoundParamValue(ETParamValue& value) {
    using et_param_number_detail::BoundFloat;
    if (auto* d = std::get_if<double>(&value)) {
        const auto bounded = BoundedParamNumber(*d);
        if (!bounded) return false;
        *d = *bounded;
    } else if (auto* i = std::get_if<std::int32_t>(&value)) {
        const auto limit = static_cast<std::int32_t>(kParamNumberLimit);
        *i = std::clamp(*i, -limit, limit);
    } else if (auto* c = std::get_if<orvik::Color>(&value)) {
        // Works on a copy, because a later component may still be refused after earlier ones were
        // clamped; the caller's value is written only once all four pass.
        orvik::Color held = *c;
        if (!BoundFloat(held.r) || !BoundFloat(held.g) || !BoundFloat(held.b) || !BoundFloat(held.a)) return false;
        *c = held;
    } else if (auto* v = std::get_if<orvik::Vector4>(&value)) {
        orvik::Vector4 held = *v;
        if (!BoundFloat(held.x) || !BoundFloat(held.y) || !BoundFloat(held.z) || !BoundFloat(held.w)) return false;
        *v = held;
    }
    return true;
}

bool IsLoopCountKey(const std::string& key, bool isInt) {
    static const char* const kKeys[] = {"_Iterations", "_Quality", "_SampleRange", "_Count", "_NumberDrips"};
    for (const char* k : kKeys)
        if (key == k) return true;
    // The same key with a double value does not count as a loop count.
    return isInt && key == "_Amount";
}

namespace et_param_number_detail {
// No cap results from an ordinary key, a missing or non-slider style, or a maximum that is not
// finite or not above zero. A slider maximum of 8 gives a cap of 80.
std::optional<double> LoopCap(const std::string& key, bool isInt, const ETEffectParamStyle* style) {
    if (!IsLoopCountKey(key, isInt)) return std::nullopt;
    const auto max = SliderMax(style);
    if (!max || !(*max > 0.0)) return std::nullopt;
    return *max * kLoopCapFactor;
}
}  // namespace et_param_number_detail

// Only the upper side is held: with a cap of 80, 200 becomes 80 while -5 stays. A NaN compares
// false and is returned as it is.
double HeldLoopCount(const std::string& key, const ETEffectParamStyle* style, double v) {
    const auto cap = et_param_number_detail::LoopCap(key, false, style);
    return cap && v > *cap ? *cap : v;
}

std::int32_t HeldLoopCount(const std::string& key, const ETEffectParamStyle* style, std::int32_t v) {
    return et_param_number_detail::HeldInt(et_param_number_detail::LoopCap(key, true, style), v);
}

std::string NonFiniteParamMessage(const std::string& effectKey, const std::string& paramKey, const ETParamValue& value) {
    return "效果 key=" + effectKey + " paramKey=" + paramKey + " paramValue=" + ParamValueToString(value) +
           ": the value is not a finite number";
}

std::string NonFiniteKeyFrameMessage(const std::string& effectKey, const std::string& paramKey, double value,
                                     std::int64_t frame) {
    return "效果 key=" + effectKey + " paramKey=" + paramKey + " paramValue=" + ParamValueToString(ETParamValue(value)) +
           " at frame " + std::to_string(frame) + ": the value is not a finite number; the keyframe is left out";
}

}  // namespace ET
