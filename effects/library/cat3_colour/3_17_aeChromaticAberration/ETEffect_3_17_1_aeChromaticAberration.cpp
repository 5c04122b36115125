#include "effects/library/cat3_colour/3_17_aeChromaticAberration/ETEffect_3_17_1_aeChromaticAberration.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_17_1_aeChromaticAberration::GetEffectDescription() { return "<3_17_1>[AE][Looks色差]"; }
std::int32_t ETEffect_3_17_1_aeChromaticAberration::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_17_1_aeChromaticAberration::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_IntensityRed", ETParamType::Double, "0", "红色偏移", CreateSliderStyle(-200, 200));
    AddParamDesc(list, "_IntensityGreen", ETParamType::Double, "0", "绿色偏移", CreateSliderStyle(-200, 200));
    AddParamDesc(list, "_IntensityBlue", ETParamType::Double, "0", "蓝色偏移", CreateSliderStyle(-200, 200));
    return list;
}

void ETEffect_3_17_1_aeChromaticAberration::SetupParams(const TexturePtr& _InputTex, double _IntensityRed,
                                                        double _IntensityGreen, double _IntensityBlue) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_IntensityRed, F::P_IntensityRed, _IntensityRed);
    SetupDoubleValue(F::S_IntensityGreen, F::P_IntensityGreen, _IntensityGreen);
    SetupDoubleValue(F::S_IntensityBlue, F::P_IntensityBlue, _IntensityBlue);
}

ET_REGISTER_EFFECT(ETEffect_3_17_1_aeChromaticAberration);

}  // namespace ET
