#include "effects/library/cat1_distort/stylise/1_60_scatterField/ETEffect_1_60_0_scatterField.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

// TODO: the effect's description text, "<1_60_0>[title]".
std::string ETEffect_1_60_0_scatterField::GetEffectDescription() { return "<1_60_0>[TODO]"; }

// TODO: the effect's version date.
std::int32_t ETEffect_1_60_0_scatterField::GetVersion() { return 0; }

// TODO: the effect's parameters, in order.
ETEffectParamList ETEffect_1_60_0_scatterField::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_60_0_scatterField);

}  // namespace ET
