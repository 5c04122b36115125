/*
 * Declares the centre light's input and its strength, which defaults to 0, and registers the
 * class. Setting values and drawing stay with ETEffect, so this code holds none of the falloff.
 */
#include "effects/library/cat3_colour/3_2013_centerLight/ETEffect_3_2013_0_centerLight.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2013_0_centerLight::GetEffectDescription() { return "<3_2013_0>[中心亮度]"; }
std::int32_t ETEffect_3_2013_0_centerLight::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2013_0_centerLight::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "中心亮度 0 ～ 1.0");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2013_0_centerLight);

}  // namespace ET
