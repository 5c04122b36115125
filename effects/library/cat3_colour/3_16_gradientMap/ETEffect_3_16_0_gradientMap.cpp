/*
 * Lists the input, colour and opacity of the colorize effect and registers the class. With the
 * default opacity 0 nothing is mixed in, so the effect shows no colour until that value is raised.
 */
#include "effects/library/cat3_colour/3_16_gradientMap/ETEffect_3_16_0_gradientMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_16_0_gradientMap::GetEffectDescription() { return "<3_16_0>[MX][彩色化]"; }
std::int32_t ETEffect_3_16_0_gradientMap::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_16_0_gradientMap::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,0", "颜色");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "混合不透明度", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_16_0_gradientMap);

}  // namespace ET
