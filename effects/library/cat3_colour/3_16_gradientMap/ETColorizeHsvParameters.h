#pragma once
// The schema shared by the hue colorizes 3_16_1 and 3_16_2.
#include "effects/framework/core/ETEffect.h"

namespace ET::colorize {

// _InputTex (default ""), the hue _Channel_H (0..360), saturation _Channel_S and value _Channel_V
// (0..1, default 1) and the strength _Channel_A (0..1, default 0).
inline ETEffectParamList HsvColorizeParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Channel_H", ETParamType::Double, "0", "色相", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Channel_S", ETParamType::Double, "1", "饱和度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Channel_V", ETParamType::Double, "1", "亮度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Channel_A", ETParamType::Double, "0", "Alpha", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace ET::colorize
