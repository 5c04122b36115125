#pragma once
// What the five linear-streak versions share besides the render schemes (../ETCat4Streaks.h):
// the first nine schema rows and the typed setter of the nine values a parent writes.
#include <cstdint>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET::cat4_linear_streaks {

// "_InputTex" .. "_Opacity"; version 0 has its own intensity range.
inline ETEffectParamList FirstNineRows(bool version0) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度 0 ~ 360", ETEffect::CreateSliderStyle(-360, 360));
    if (version0)
        ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.06", "强度 0 ～ 0.12", ETEffect::CreateSliderStyle(0, 0.12));
    else
        ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1.8", "强度", ETEffect::CreateSliderStyle(0, 3));
    cat4_streaks::AddChannelModes(list);
    cat4_streaks::AddBalanceAndOpacity(list);
    return list;
}

// Sets "_InputTex", "_Angle", "_Intensity", the four modes, "_Balance" and "_Opacity", in this
// order, through the effect's own setters.
inline void SetNineValues(ETEffect& e, const ETEffect::TexturePtr& input, double angle, double intensity,
                          std::int32_t modeR, std::int32_t modeG, std::int32_t modeB, std::int32_t modeA,
                          double balance, double opacity) {
    using F = ETShaderFactory;
    e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    e.SetupDoubleValue(F::S_Angle, F::P_Angle, angle);
    e.SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    e.SetupIntegerValue(F::S_ModeR, F::P_ModeR, modeR);
    e.SetupIntegerValue(F::S_ModeG, F::P_ModeG, modeG);
    e.SetupIntegerValue(F::S_ModeB, F::P_ModeB, modeB);
    e.SetupIntegerValue(F::S_ModeA, F::P_ModeA, modeA);
    e.SetupDoubleValue(F::S_Balance, F::P_Balance, balance);
    e.SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
}

}  // namespace ET::cat4_linear_streaks
