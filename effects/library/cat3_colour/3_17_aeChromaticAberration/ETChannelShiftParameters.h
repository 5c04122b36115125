#pragma once
// The schema shared by the chromatic aberrations 3_17_0 and 3_17_1.
#include "effects/framework/core/ETEffect.h"

namespace ET::chromatic_aberration {

// _InputTex and the horizontal shifts of red, green and blue in input pixels (-200..200, default 0).
inline ETEffectParamList ChannelShiftParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_IntensityRed", ETParamType::Double, "0", "红色偏移", ETEffect::CreateSliderStyle(-200, 200));
    ETEffect::AddParamDesc(list, "_IntensityGreen", ETParamType::Double, "0", "绿色偏移", ETEffect::CreateSliderStyle(-200, 200));
    ETEffect::AddParamDesc(list, "_IntensityBlue", ETParamType::Double, "0", "蓝色偏移", ETEffect::CreateSliderStyle(-200, 200));
    return list;
}

}  // namespace ET::chromatic_aberration
