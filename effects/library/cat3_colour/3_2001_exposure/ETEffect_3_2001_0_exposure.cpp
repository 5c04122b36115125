/*
 * Declares the exposure effect through its description, version and single numeric parameter, then
 * registers the class.
 */
#include "effects/library/cat3_colour/3_2001_exposure/ETEffect_3_2001_0_exposure.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2001_0_exposure::GetEffectDescription() { return "<3_2001_0>[曝光]"; }
std::int32_t ETEffect_3_2001_0_exposure::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2001_0_exposure::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The range is stated only in the description text; no limits are passed here. The ends stand
    // for factors 0.5 and 2.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "", "程度 -1 - 1 默认0");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2001_0_exposure);

}  // namespace ET
