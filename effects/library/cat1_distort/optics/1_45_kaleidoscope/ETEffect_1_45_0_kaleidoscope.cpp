#include "effects/library/cat1_distort/optics/1_45_kaleidoscope/ETEffect_1_45_0_kaleidoscope.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

// TODO: the effect's description text, "<1_45_0>[title]".
std::string ETEffect_1_45_0_kaleidoscope::GetEffectDescription() { return "<1_45_0>[TODO]"; }

// TODO: the effect's version date.
std::int32_t ETEffect_1_45_0_kaleidoscope::GetVersion() { return 0; }

// TODO: the effect's parameters, in order.
ETEffectParamList ETEffect_1_45_0_kaleidoscope::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_45_0_kaleidoscope);

}  // namespace ET
