/*
 * Supplies the parameter schema, description and version of the noise effect and registers its
 * class with the framework.
 */
#include "effects/library/cat6_generate/static/6_4_noise/ETEffect_6_4_0_noise.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

ETEffectParamList ETEffect_6_4_0_noise::GetParameters() {
    ETEffectParamList list;
    // The schema test in noise_test.cpp repeats these keys, defaults, labels and the slider range,
    // so change both together.
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Noise", ETParamType::Double, "0", "噪声程度", CreateSliderStyle(0, 1));
    return list;
}

std::string ETEffect_6_4_0_noise::GetEffectDescription() { return "<6_4_0>[噪声化]"; }
std::int32_t ETEffect_6_4_0_noise::GetVersion() { return 20220516; }

ET_REGISTER_EFFECT(ETEffect_6_4_0_noise);

}  // namespace ET
