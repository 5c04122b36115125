/*
 * Declares the colour lookup effect as data: a description, a version and a parameter list, with
 * the class registered at the end of the file.
 */
#include "effects/library/cat3_colour/3_2000_lut/ETEffect_3_2000_0_lut.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2000_0_lut::GetEffectDescription() { return "<3_2000_0>[颜色lut]"; }
std::int32_t ETEffect_3_2000_0_lut::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2000_0_lut::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexLut", ETParamType::UrlInput, "", "Texture (lut)");
    // All zeros means no levels are given; the tests expect this to read like (63, 0.125, 8,
    // 0.001953125).
    AddParamDesc(list, "_ParamData", ETParamType::Vector4, "(0.00, 0.00, 0.00, 0.00)", "_ParamData");
    AddParamDesc(list, "_ParamControl", ETParamType::Vector4, "(0.00, 0.00, 0.00, 0.00)", "_ParamControl");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2000_0_lut);

}  // namespace ET
