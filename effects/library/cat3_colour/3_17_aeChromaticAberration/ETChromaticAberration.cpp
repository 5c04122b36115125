/*
 * Defines two channel-shift effects over one parameter list and gives the second a typed setup,
 * which a parent calls before blitting it as a child. Both draw with the shader named after
 * 3_17_0, the second through the shader variant line at the end, so a change to that shader or to
 * the list reaches both.
 */
#include "effects/library/cat3_colour/3_17_aeChromaticAberration/ETChromaticAberration.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

// _InputTex and the horizontal shifts of red, green and blue in input pixels (-200..200, default 0).
ETEffectParamList ChannelShiftParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_IntensityRed", ETParamType::Double, "0", "红色偏移", ETEffect::CreateSliderStyle(-200, 200));
    ETEffect::AddParamDesc(list, "_IntensityGreen", ETParamType::Double, "0", "绿色偏移", ETEffect::CreateSliderStyle(-200, 200));
    ETEffect::AddParamDesc(list, "_IntensityBlue", ETParamType::Double, "0", "蓝色偏移", ETEffect::CreateSliderStyle(-200, 200));
    return list;
}

}  // namespace

void ETChannelShiftSetup::SetupParams(const TexturePtr& _InputTex, double _IntensityRed, double _IntensityGreen,
                                      double _IntensityBlue) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    // No clamp is applied here: the -200..200 range is stated only in the slider styles. With red
    // at 3, input column 5 shows its red at output column 8.
    SetupDoubleValue(F::S_IntensityRed, F::P_IntensityRed, _IntensityRed);
    SetupDoubleValue(F::S_IntensityGreen, F::P_IntensityGreen, _IntensityGreen);
    SetupDoubleValue(F::S_IntensityBlue, F::P_IntensityBlue, _IntensityBlue);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_17_0_aeChromaticAberration, "<3_17_0>[AE][Looks色差]", 20220129, ChannelShiftParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_17_1_aeChromaticAberration, "<3_17_1>[AE][Looks色差]", 20220129, ChannelShiftParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_3_17_1_aeChromaticAberration, "ETEffect_3_17_0_aeChromaticAberration");

}  // namespace ET
