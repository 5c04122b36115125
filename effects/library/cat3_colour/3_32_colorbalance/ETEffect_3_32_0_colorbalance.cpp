/*
 * Declares the input and three channel gains of key 3_32_0. The gains default to 1, which leaves
 * the image unchanged, and have no slider style, so the schema states no range for them; the
 * shader clips the resulting colour.
 */
#include "effects/library/cat3_colour/3_32_colorbalance/ETEffect_3_32_0_colorbalance.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_32_0_colorbalance::GetEffectDescription() { return "<3_32_0>[颜色平衡, RGB分离]"; }
std::int32_t ETEffect_3_32_0_colorbalance::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_32_0_colorbalance::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorRed", ETParamType::Double, "1", "Red");
    AddParamDesc(list, "_ColorGreen", ETParamType::Double, "1", "Green");
    AddParamDesc(list, "_ColorBlue", ETParamType::Double, "1", "Blue");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_32_0_colorbalance);

}  // namespace ET
