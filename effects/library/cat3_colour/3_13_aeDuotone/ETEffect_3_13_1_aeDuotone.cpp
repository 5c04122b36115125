/*
 * Declares a duotone whose colours come as hue and saturation, and converts the balance at the
 * moment it is set. Drawing stays with ETEffect, which finds the exponents already in the
 * material. Changing the balance therefore has to go through SetupDoubleValue.
 */
#include "effects/library/cat3_colour/3_13_aeDuotone/ETEffect_3_13_1_aeDuotone.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_13_1_aeDuotone::GetEffectDescription() { return "<3_13_1>[AE][双色调]"; }
std::int32_t ETEffect_3_13_1_aeDuotone::GetVersion() { return 20220824; }

ETEffectParamList ETEffect_3_13_1_aeDuotone::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Highlight_H", ETParamType::Double, "0", "高光H", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Highlight_S", ETParamType::Double, "0", "高光S", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_OpacityH", ETParamType::Double, "0", "高光不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow_H", ETParamType::Double, "0", "阴影H", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Shadow_S", ETParamType::Double, "0", "阴影S", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_OpacityS", ETParamType::Double, "0", "阴影不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Balance", ETParamType::Double, "0.5", "平衡", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_3_13_1_aeDuotone::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    // Only the balance is intercepted; reading _Balance back from the material does not give the
    // value that was set.
    if (key != F::S_Balance) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    // This half also resets _Balance2 to 1, so going from 0.75 to 0.25 leaves a combined exponent
    // of 0.5, with nothing carried over from the upper half.
    if (value == 0.0) {
        ETEffect::SetupDoubleValue(F::S_Balance1, F::P_Balance1, 0.01);
        ETEffect::SetupDoubleValue(F::S_Balance2, F::P_Balance2, 1.0);
    } else if (value > 0.0 && value <= 0.5) {
        ETEffect::SetupDoubleValue(F::S_Balance1, F::P_Balance1, 2.0 * value);
        ETEffect::SetupDoubleValue(F::S_Balance2, F::P_Balance2, 1.0);
    } else if (value > 0.5 && value <= 1.0) {
        // _Balance1 keeps its earlier value here: 0.25 followed by 0.75 leaves 0.5 and 5.5,
        // whereas 0.75 on a fresh effect gives 1 and 5.5.
        ETEffect::SetupDoubleValue(F::S_Balance2, F::P_Balance2, 18.0 * value - 8.0);
    }
}

ET_REGISTER_EFFECT(ETEffect_3_13_1_aeDuotone);

}  // namespace ET
