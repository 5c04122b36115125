/*
 * Declares the settings of key 3_33_0: the image, a lookup texture as a URL input and the mix
 * between them. Intensity defaults to 1, the full lookup colour; 0 gives the input back.
 */
#include "effects/library/cat3_colour/3_33_lut64/ETEffect_3_33_0_lut64.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_33_0_lut64::GetEffectDescription() { return "<3_33_0>[lut64 512x512]"; }
std::int32_t ETEffect_3_33_0_lut64::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_33_0_lut64::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexLut", ETParamType::UrlInput, "", "Texture (lut)");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "程度 0 ～ 1.0");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_33_0_lut64);

}  // namespace ET
