/*
 * Describes an effect with one input and one replacement colour, opaque white unless set, and
 * makes it available to the factory.
 */
#include "effects/library/cat3_colour/3_3000_changeColor/ETEffect_3_3000_0_changeColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_3000_0_changeColor::GetEffectDescription() { return "<3_3000_0>[替换全透明区域颜色]"; }

std::int32_t ETEffect_3_3000_0_changeColor::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_3000_0_changeColor::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "新颜色");
    return list;
}

// Without this registration the class would still build, but the factory could not create it by
// key.
ET_REGISTER_EFFECT(ETEffect_3_3000_0_changeColor);

}  // namespace ET
