/*
 * Supplies the schema, description and version of a colour multiplier and registers its class.
 */
#include "effects/library/cat3_colour/3_74_colorIntensity/ETEffect_3_74_0_colorIntensity.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_74_0_colorIntensity::GetEffectDescription() { return "<3_74_0>[颜色系数]"; }
std::int32_t ETEffect_3_74_0_colorIntensity::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_74_0_colorIntensity::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Scales RGB but not alpha: 1 changes nothing, 0 gives black, and at 2 a channel of 200 clamps
    // to 255.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1.0", "强度系数");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_74_0_colorIntensity);

}  // namespace ET
