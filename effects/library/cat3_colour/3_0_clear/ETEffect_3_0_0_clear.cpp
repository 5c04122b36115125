/*
 * Describes a fill effect that takes no input texture: its one parameter is the colour, opaque
 * white by default, and registration makes the class available by key.
 */
#include "effects/library/cat3_colour/3_0_clear/ETEffect_3_0_0_clear.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_0_0_clear::GetEffectDescription() { return "<3_0_0>[颜色清空]"; }
std::int32_t ETEffect_3_0_0_clear::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_0_0_clear::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "填充颜色");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_0_0_clear);

}  // namespace ET
