/*
 * Registers effect 3_47_0, whose one change to the base ETEffect is the unit of the temperature.
 * Hosts and SetupParams both hand over slider units, and SetupDoubleValue turns them into kelvin
 * on the way to the base class.
 */
#include "effects/library/cat3_colour/3_47_ColorTemperature/ETEffect_3_47_0_ColorTemperature.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_47_0_ColorTemperature::GetEffectDescription() { return "<3_47_0>[白平衡]"; }

std::int32_t ETEffect_3_47_0_ColorTemperature::GetVersion() { return 20221024; }

ETEffectParamList ETEffect_3_47_0_ColorTemperature::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Strength", ETParamType::Double, "1.0", "强度", CreateSliderStyle(0, 1));
    // The default 6.5 is stored as 6500 K, the neutral point at which the picture stays as it is.
    AddParamDesc(list, "_ColorTemperature", ETParamType::Double, "6.5", "色温", CreateSliderStyle(1, 40));
    return list;
}

void ETEffect_3_47_0_ColorTemperature::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Callers must pass slider units: 3.2 is stored as 3200, while a value already in kelvin would
    // be multiplied a second time.
    if (key == ETShaderFactory::S_ColorTemperature) value *= 1000.0;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_3_47_0_ColorTemperature::SetupParams(const TexturePtr& _InputTex, double _Strength,
                                                   double _colorTemperature) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Strength, F::P_Strength, _Strength);
    SetupDoubleValue(F::S_ColorTemperature, F::P_ColorTemperature, _colorTemperature);
}

ET_REGISTER_EFFECT(ETEffect_3_47_0_ColorTemperature);

}  // namespace ET
