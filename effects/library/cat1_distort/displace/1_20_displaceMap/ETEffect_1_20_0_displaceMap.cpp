/*
 * Publishes the schema of effect 1_20_0, registers its class and lets C++ callers set the three
 * inputs in one call.
 */
#include "effects/library/cat1_distort/displace/1_20_displaceMap/ETEffect_1_20_0_displaceMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_20_0_displaceMap::GetEffectDescription() { return "<1_20_0>[置换图]"; }
std::int32_t ETEffect_1_20_0_displaceMap::GetVersion() { return 20220708; }

ETEffectParamList ETEffect_1_20_0_displaceMap::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexTransform", ETParamType::RetainInput, "", "输入变形图");
    // At the default 0 the offset is zero for every map colour, so the picture stays unmoved until
    // a strength is set.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_1_20_0_displaceMap::SetupParams(const TexturePtr& input, const TexturePtr& inputTransform,
                                              double intensity) {
    using F = ETShaderFactory;
    // Each setter takes the name and the id of the same property, so the S_ and P_ constants must
    // be changed as a pair.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, inputTransform, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
}

ET_REGISTER_EFFECT(ETEffect_1_20_0_displaceMap);

}  // namespace ET
