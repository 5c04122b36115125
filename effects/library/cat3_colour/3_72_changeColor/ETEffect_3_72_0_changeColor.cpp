/*
 * Supplies the schema, description and version of a hard-edged colour swap and registers its
 * class.
 */
#include "effects/library/cat3_colour/3_72_changeColor/ETEffect_3_72_0_changeColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_72_0_changeColor::GetEffectDescription() { return "<3_72_0>[替换颜色]"; }
std::int32_t ETEffect_3_72_0_changeColor::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_72_0_changeColor::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The schema parser skips the empty first field, so this loads as white, not cyan.
    AddParamDesc(list, "_ColorFrom", ETParamType::Color, ",1,1,1,1", "需要替换的颜色");
    // Plain RGB distance, up to sqrt(3): one channel off by 12 (0.047) is replaced, by 13 (0.051)
    // kept.
    AddParamDesc(list, "_Limit", ETParamType::Double, "0.05", "色彩范围");
    AddParamDesc(list, "_ColorTo", ETParamType::Color, "1,1,1,1", "新颜色");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_72_0_changeColor);

}  // namespace ET
