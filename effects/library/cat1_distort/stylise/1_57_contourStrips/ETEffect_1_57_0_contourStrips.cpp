#include "effects/library/cat1_distort/stylise/1_57_contourStrips/ETEffect_1_57_0_contourStrips.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

// TODO: the effect's description text, "<1_57_0>[title]".
std::string ETEffect_1_57_0_contourStrips::GetEffectDescription() { return "<1_57_0>[TODO]"; }

// TODO: the effect's version date.
std::int32_t ETEffect_1_57_0_contourStrips::GetVersion() { return 0; }

// TODO: the effect's parameters, in order.
ETEffectParamList ETEffect_1_57_0_contourStrips::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_57_0_contourStrips);

}  // namespace ET
