/*
 * Supplies the settings of one deep glow, registers it, and forwards its render to the counted
 * base.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_3_deepGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_27_3_deepGlow::GetEffectDescription() {
    return "<3_27_3>[深度发光][优化1/8视图特效级联问题]";
}
std::int32_t ETEffect_3_27_3_deepGlow::GetVersion() { return 20221115; }
ETEffectParamList ETEffect_3_27_3_deepGlow::GetParameters() { return deep_glow::LaterParameters(3); }

ETRenderStatus ETEffect_3_27_3_deepGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                            std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    // With scaledStages true, the stage indices follow the actual step count, so each stage keeps
    // its relative place in the chain.
    return RenderInputSized(rfi, nrfi, output, /*scaledStages=*/true);
}

ET_REGISTER_EFFECT(ETEffect_3_27_3_deepGlow);

}  // namespace ET
