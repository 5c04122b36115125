/*
 * Supplies the description, version and parameter schema under which the relief lighting is
 * registered; drawing is left to the inherited ETEffect code.
 */
#include "effects/library/cat1_distort/displace/1_115_displacementTex/ETEffect_1_115_0_displacementTex.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_115_0_displacementTex::GetEffectDescription() { return "<1_115_0>[纹理置换]"; }
std::int32_t ETEffect_1_115_0_displacementTex::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_115_0_displacementTex::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexTransform", ETParamType::RetainInput, "", "输入置换图");
    AddParamDesc(list, "_Rotation", ETParamType::Double, "135", "光照(-360.00~360.00)");
    // The range is label text only: the entry carries no bounds, and the test renders with a
    // contrast of 2.
    AddParamDesc(list, "_Height", ETParamType::Double, "1", "纹理对比度(0.00~1.00)");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_115_0_displacementTex);

}  // namespace ET
