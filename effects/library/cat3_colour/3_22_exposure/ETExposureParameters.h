#pragma once
// The schema shared by the gamma exposures 3_22_1 and 3_22_2.
#include "effects/framework/core/ETEffect.h"

namespace ET::exposure {

// _InputTex, _Intensity (stops, -10..10, default 0), _Offset (-1..1, default 0) and
// _GammaCorrection (0.1..10, default 1).
inline ETEffectParamList GammaExposureParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "程度", ETEffect::CreateSliderStyle(-10, 10));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", ETEffect::CreateSliderStyle(-1, 1));
    ETEffect::AddParamDesc(list, "_GammaCorrection", ETParamType::Double, "1", "伽马校正",
                           ETEffect::CreateSliderStyle(0.1, 10));
    return list;
}

}  // namespace ET::exposure
