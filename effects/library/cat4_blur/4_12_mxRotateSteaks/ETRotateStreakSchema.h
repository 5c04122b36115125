#pragma once
// The schema rows the three rotation-streak versions share, and version 2's typed setter order.
#include <cstdint>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET::cat4_rotate_streaks {

// "_InputTex" .. "_Iterations" with the version's intensity and iteration defaults and ranges.
inline ETEffectParamList Rows(const char* intensity, double intensityMax, const char* iterations, double iterationsMax) {
    ETEffectParamList list;
    cat4_streaks::AddInputAndAnchor(list);
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, intensity, "强度 0 ～ 1",
                           ETEffect::CreateSliderStyle(0, intensityMax));
    cat4_streaks::AddChannelModes(list);
    cat4_streaks::AddBalanceAndOpacity(list);
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, iterations, "迭代次数",
                           ETEffect::CreateSliderStyle(0, iterationsMax));
    return list;
}

}  // namespace ET::cat4_rotate_streaks
