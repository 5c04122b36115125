/*
 * Declares a tint that gives black and white replacement colours, and offers a typed setter for
 * all its inputs at once. The setter passes each argument to the base's per-type setters under the
 * same names the schema uses, so a renamed or added parameter has to change in both places.
 */
#include "effects/library/cat3_colour/3_14_hue/ETEffect_3_14_0_hue.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_14_0_hue::GetEffectDescription() { return "<3_14_0>[色调]"; }
std::int32_t ETEffect_3_14_0_hue::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_14_0_hue::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorBlack", ETParamType::Color, "0,0,0,1", "黑色替换成");
    AddParamDesc(list, "_ColorWhite", ETParamType::Color, "1,1,1,1", "白色替换成");
    AddParamDesc(list, "_Contrast", ETParamType::Double, "-1", "对比度");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "着色程度");
    return list;
}

// Takes no defaults from the schema in this body, so all six values come from the caller. The two
// colours and the three doubles sit next to each other, and swapping two of a kind still compiles.
void ETEffect_3_14_0_hue::SetupParams(const TexturePtr& _InputTex, const orvik::Color& _ColorBlack,
                                      const orvik::Color& _ColorWhite, double _Contrast, double _Brightness,
                                      double _Intensity) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupColorValue(F::S_ColorBlack, F::P_ColorBlack, _ColorBlack);
    SetupColorValue(F::S_ColorWhite, F::P_ColorWhite, _ColorWhite);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
}

ET_REGISTER_EFFECT(ETEffect_3_14_0_hue);

}  // namespace ET
