/*
 * Declares an image and a strength, and turns the strength into the contrast factor before it
 * reaches the material.
 */
#include "effects/library/cat3_colour/3_2003_contrast/ETEffect_3_2003_0_contrast.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_2003_0_contrast::GetEffectDescription() { return "<3_2003_0>[对比度]"; }
std::int32_t ETEffect_3_2003_0_contrast::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2003_0_contrast::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "", "程度 -1 - 1 默认0");
    return list;
}

void ETEffect_3_2003_0_contrast::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    // The test is on the shader ID; key is only handed on to the base.
    if (shaderID != F::P_Intensity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    // The single-precision constants are widened, so v = 1 gives 1.4499999881 and not 1.45. Zero
    // takes the 0.27 branch, but both branches give exactly 1 there.
    const double k = value > 0.0 ? static_cast<double>(0.45f) : static_cast<double>(0.27f);
    ETEffect::SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, k * value + 1.0);
}

ET_REGISTER_EFFECT(ETEffect_3_2003_0_contrast);

}  // namespace ET
