/*
 * Joins the common streak rows with three zoom rows, so both versions accept the same parameters.
 */
#pragma once
// The schema both zoom-streak versions share.
#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET::cat4_zoom_streaks {

inline ETEffectParamList Schema() {
    ETEffectParamList list;
    cat4_streaks::AddInputAndAnchor(list);
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.5", "强度 0 ～ 1", ETEffect::CreateSliderStyle(0, 1));
    cat4_streaks::AddChannelModes(list);
    cat4_streaks::AddBalanceAndOpacity(list);
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, "20", "迭代次数", ETEffect::CreateSliderStyle(0, 20));
    // Mode 1 multiplies the count by 1.5 at render time, so the slider's maximum of 20 iterations
    // becomes 30 passes.
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "迭代模式 0 正常，1 加成", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace ET::cat4_zoom_streaks
