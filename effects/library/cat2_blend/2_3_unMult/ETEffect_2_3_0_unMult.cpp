/*
 * Removes the black background of a single image by turning darkness into transparency. Unlike the
 * two-layer blends it has no strength, so it builds its own one-entry schema, and SetupParams sets
 * just that texture.
 */
#include "effects/library/cat2_blend/2_3_unMult/ETEffect_2_3_0_unMult.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_2_3_0_unMult::GetEffectDescription() { return "<2_3_0>[去黑底]"; }
std::int32_t ETEffect_2_3_0_unMult::GetVersion() { return 20220712; }

ETEffectParamList ETEffect_2_3_0_unMult::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入图");
    return list;
}

void ETEffect_2_3_0_unMult::SetupParams(const TexturePtr& input) {
    SetupUrlInputValue(ETShaderFactory::S_InputTex, ETShaderFactory::P_InputTex, input, "");
}

ET_REGISTER_EFFECT(ETEffect_2_3_0_unMult);

}  // namespace ET
