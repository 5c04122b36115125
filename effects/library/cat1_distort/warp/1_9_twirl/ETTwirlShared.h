#pragma once
// The parameter list that the twirls 1_9_0, 1_9_2 and 1_9_3 share.
#include "effects/framework/core/ETEffect.h"

namespace ET {

// "_InputTex", "_Anchor", "_Radius" (0 .. 1) and "_Angle" (0 .. 1800 degrees).
inline ETEffectParamList ETTwirlParameterList() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "扭曲中心");
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "0", "扭曲半径", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "扭曲角度", ETEffect::CreateSliderStyle(0, 1800));
    return list;
}

}  // namespace ET
