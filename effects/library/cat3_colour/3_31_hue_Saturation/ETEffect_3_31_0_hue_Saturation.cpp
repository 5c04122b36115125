/*
 * Declares the settings of key 3_31_0 and offers a typed way to write the same five values
 * straight into the material. GetParameters serves callers that set values by key; SetupParams
 * serves a parent that draws this effect as a child. Both must name the same shader properties, or
 * one of the two routes would leave a value unset. The defaults (type 0, all shifts 0) change
 * nothing.
 */
#include "effects/library/cat3_colour/3_31_hue_Saturation/ETEffect_3_31_0_hue_Saturation.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_31_0_hue_Saturation::GetEffectDescription() { return "<3_31_0>[色相/饱和度]"; }
std::int32_t ETEffect_3_31_0_hue_Saturation::GetVersion() { return 20220706; }

ETEffectParamList ETEffect_3_31_0_hue_Saturation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The second string of each pair is the value that selects the range: type n from 1 to 6 is
    // centred on hue (n - 1) * 60 degrees, so 4 (cyan) is 180.
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "通道类型",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"RGB", "0"},
                                                                                  {"红色", "1"},
                                                                                  {"黄色", "2"},
                                                                                  {"绿色", "3"},
                                                                                  {"青色", "4"},
                                                                                  {"蓝色", "5"},
                                                                                  {"洋红", "6"}}));
    // Ten full turns each way; whole turns cancel, so 3720 acts like 120.
    AddParamDesc(list, "_Hue", ETParamType::Double, "0", "色相", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Saturation", ETParamType::Double, "0", "饱和度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度", CreateSliderStyle(-1, 1));
    return list;
}

void ETEffect_3_31_0_hue_Saturation::SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, double _Hue,
                                                 double _Saturation, double _Brightness) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupDoubleValue(F::S_Hue, F::P_Hue, _Hue);
    SetupDoubleValue(F::S_Saturation, F::P_Saturation, _Saturation);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
}

ET_REGISTER_EFFECT(ETEffect_3_31_0_hue_Saturation);

}  // namespace ET
