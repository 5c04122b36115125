/*
 * Declares the vignette's input and its strength, with a default of 0, and registers the class.
 * There is no override for setting values or drawing, so both are left to ETEffect.
 */
#include "effects/library/cat3_colour/3_2012_darkCorner/ETEffect_3_2012_0_darkCorner.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2012_0_darkCorner::GetEffectDescription() { return "<3_2012_0>[暗角]"; }
std::int32_t ETEffect_3_2012_0_darkCorner::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2012_0_darkCorner::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "暗角 0 ～ 1.0");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2012_0_darkCorner);

}  // namespace ET
