/*
 * Publishes the parameter schema, description and version of effect 1_141_0 and registers its
 * class.
 */
#include "effects/library/cat1_distort/displace/1_141_psdisplace/ETEffect_1_141_0_psdisplace.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_141_0_psdisplace::GetEffectDescription() { return "<1_141_0>[PS置换]"; }
std::int32_t ETEffect_1_141_0_psdisplace::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_141_0_psdisplace::GetParameters() {
    ETEffectParamList list;
    // The root input is the map in this effect, so the picture must be set separately as
    // _InputTexTransform; 1_144_0 has these two roles swapped.
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入置换图");
    AddParamDesc(list, "_InputTexTransform", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "强度(0.00~1.00)");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_141_0_psdisplace);

}  // namespace ET
