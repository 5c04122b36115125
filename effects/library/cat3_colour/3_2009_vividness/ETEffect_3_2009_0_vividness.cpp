/*
 * Declares the vividness effect and reshapes its strength on the way to the shader.
 * SetupDoubleValue catches _Intensity and stores the result under another key; other doubles pass
 * straight to ETEffect.
 */
#include "effects/library/cat3_colour/3_2009_vividness/ETEffect_3_2009_0_vividness.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_2009_0_vividness::GetEffectDescription() { return "<3_2009_0>[鲜艳度]"; }
std::int32_t ETEffect_3_2009_0_vividness::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2009_0_vividness::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "", "程度 -1 ~ 1 默认0");
    return list;
}

void ETEffect_3_2009_0_vividness::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (key != F::S_Intensity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    // Both branches meet at 0, so the strength has no jump there; 1 becomes 0.9 while -1 stays -1.
    const double transformed = value > 0 ? 0.9 * value : value;
    // The caller's shaderID is dropped here because the value belongs to a different shader
    // property.
    ETEffect::SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, transformed);
}

ET_REGISTER_EFFECT(ETEffect_3_2009_0_vividness);

}  // namespace ET
