/*
 * Supplies the schema, description and version of a soft-edged colour swap and registers its
 * class.
 */
#include "effects/library/cat3_colour/3_73_replaceColor/ETEffect_3_73_0_replaceColor.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_73_0_replaceColor::GetEffectDescription() { return "<3_73_0>[MX][替代颜色]"; }
std::int32_t ETEffect_3_73_0_replaceColor::GetVersion() { return 20221201; }

ETEffectParamList ETEffect_3_73_0_replaceColor::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorFrom", ETParamType::Color, "1,0,0,1", "替换颜色");
    AddParamDesc(list, "_ColorTo", ETParamType::Color, "0,0,1,1", "新颜色");
    // RGB distance divided by sqrt(3), so black to white is 1; up to here the weight is full.
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.06", "阈值", CreateSliderStyle(0, 1));
    // Width of the linear fall beyond the threshold: distance 0.09 gives 1 - 0.03 / 0.06 = 0.5; 0
    // makes a hard edge.
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.06", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    // At 1 the new colour is shifted to the pixel's own luminosity, then clipped.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "锁定亮度", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_73_0_replaceColor);

}  // namespace ET
