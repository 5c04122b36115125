/*
 * Supplies the settings of one deep glow, registers it, and forwards its render to the counted
 * base.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_2_deepGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_27_2_deepGlow::GetEffectDescription() { return "<3_27_2>[深度发光][添加模糊比例]"; }
std::int32_t ETEffect_3_27_2_deepGlow::GetVersion() { return 20221008; }
ETEffectParamList ETEffect_3_27_2_deepGlow::GetParameters() { return deep_glow::LaterParameters(2); }

ETRenderStatus ETEffect_3_27_2_deepGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                            std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    // With scaledStages false, the stage indices are used as given, even when the number of steps
    // differs from _Iterations.
    return RenderInputSized(rfi, nrfi, output, /*scaledStages=*/false);
}

ET_REGISTER_EFFECT(ETEffect_3_27_2_deepGlow);

}  // namespace ET
