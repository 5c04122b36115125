/*
 * Describes the two sliders and the input of the temperature and tint effect and registers the
 * class under the framework's effect registration. Both sliders default to 0, the neutral point at
 * which the picture stays as it is.
 */
#include "effects/library/cat3_colour/3_15_mixTemperatureHue/ETEffect_3_15_0_mixTemperatureHue.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_15_0_mixTemperatureHue::GetEffectDescription() { return "<3_15_0>[色温色调]"; }
std::int32_t ETEffect_3_15_0_mixTemperatureHue::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_15_0_mixTemperatureHue::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorTemperature", ETParamType::Double, "0", "色温", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Hue", ETParamType::Double, "0", "色调", CreateSliderStyle(-1, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_15_0_mixTemperatureHue);

}  // namespace ET
