/*
 * Keeps the two frosted-glass versions in agreement on their schema rows and value conversions.
 * StoredValue works on one value as it is set, while MapStrength needs strength and style together
 * and so runs at draw time.
 */
#include "effects/library/cat1_distort/optics/1_27_frostGlass/ETFrostGlassShared.h"

#include <utility>
#include <vector>

namespace ET::frost_glass {

void AddFrostRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Strength", ETParamType::Double, "0.0", "强度", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "0.0", "缩放", ETEffect::CreateSliderStyle(0, 100));
    ETEffect::AddParamDesc(list, "_Smooth", ETParamType::Int, "1", "平滑度", ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_Fusion", ETParamType::Double, "5.0", "融合度", ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_Style", ETParamType::Int, "0", "样式",
                           ETEffect::CreateListStyle(
                               std::vector<std::pair<std::string, std::string>>{{"样式1", "0"}, {"样式2", "1"}}));
}

// Both conversions reverse the slider and keep it at 1 or more within its range: scale 0 to 100
// becomes 101 to 1. Applying one twice gives the raw value back, so convert once.
double StoredValue(const std::string& key, double value) {
    if (key == "_Scale") return 101.0 - value;
    if (key == "_Fusion") return 11.0 - value;
    return value;
}

StrengthMapping MapStrength(float strength, std::int32_t style) {
    if (style == 1) {
        // Slider strengths keep the divisor between 1.57 and 10. Strength 5 gives s = 5.785 and a
        // degree of about 1.366.
        const float s = strength * 0.843f + 1.57f;
        return {s, 18.60533808 / static_cast<double>(s) - 1.85053381};
    }
    if (style == 0) return {strength * 0.031415f, 0.01};
    return {strength, std::nullopt};
}

}  // namespace ET::frost_glass
