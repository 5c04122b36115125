/*
 * Declares one input and one strength for the saturation effect and registers the class. No setter
 * or draw step is overridden, so _Intensity takes ETEffect's own path to the shader.
 */
#include "effects/library/cat3_colour/3_2008_saturation/ETEffect_3_2008_0_saturation.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2008_0_saturation::GetEffectDescription() { return "<3_2008_0>[饱和度]"; }
std::int32_t ETEffect_3_2008_0_saturation::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2008_0_saturation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "", "程度 -1 - 1 默认0");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2008_0_saturation);

}  // namespace ET
