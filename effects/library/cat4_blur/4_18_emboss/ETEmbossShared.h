#pragma once
// The schema of the three emboss versions (4_18_0 … 4_18_2), which they share.
#include "effects/framework/core/ETEffect.h"

namespace ET::emboss {

inline void AddEmbossRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Height", ETParamType::Double, "3", "高度");
    ETEffect::AddParamDesc(list, "_Contrast", ETParamType::Double, "1", "对比度调节");
    ETEffect::AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "角度");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "是否和原图做混合");
}

}  // namespace ET::emboss
