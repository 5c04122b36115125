/*
 * Describes the tritone effect and lets a parent set all its values in one SetupParams call. The
 * two routes have different defaults: the schema starts with white tones, while colours left out
 * of SetupParams are transparent black.
 */
#include "effects/library/cat3_colour/3_11_aeTritone/ETEffect_3_11_0_aeTritone.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_11_0_aeTritone::GetEffectDescription() { return "<3_11_0>[AE][三色调]"; }
std::int32_t ETEffect_3_11_0_aeTritone::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_11_0_aeTritone::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // All three tones default to white and _Opacity to 0, so at its defaults the effect turns
    // every colour white.
    AddParamDesc(list, "_Highlight", ETParamType::Color, "1,1,1,1", "高光");
    AddParamDesc(list, "_Midtone", ETParamType::Color, "1,1,1,1", "中间调");
    AddParamDesc(list, "_Shadow", ETParamType::Color, "1,1,1,1", "阴影");
    // This is the share of the original: 0 shows the tones alone, 0.25 mixes in a quarter of the
    // layer, 1 gives the layer back.
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "原图混合", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_3_11_0_aeTritone::SetupParams(const TexturePtr& inputTex, const orvik::Color& highlight,
                                            const orvik::Color& midtone, const orvik::Color& shadow, double opacity) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    SetupColorValue(F::S_Highlight, F::P_Highlight, highlight);
    SetupColorValue(F::S_Midtone, F::P_Midtone, midtone);
    SetupColorValue(F::S_Shadow, F::P_Shadow, shadow);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
}

ET_REGISTER_EFFECT(ETEffect_3_11_0_aeTritone);

}  // namespace ET
