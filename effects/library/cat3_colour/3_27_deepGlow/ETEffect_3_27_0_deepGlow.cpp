/*
 * Renders the glow by handing the whole job to RenderFirst of the counted base. Nothing has to be
 * set between the blur chain and the finishing pass, so the callback it passes is empty.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_0_deepGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_27_0_deepGlow::GetEffectDescription() { return "<3_27_0>[深度发光]"; }
std::int32_t ETEffect_3_27_0_deepGlow::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_3_27_0_deepGlow::GetParameters() { return deep_glow::FirstParameters(); }

ETRenderStatus ETEffect_3_27_0_deepGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                            std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    return RenderFirst(rfi, nrfi, output, [] {});
}

ET_REGISTER_EFFECT(ETEffect_3_27_0_deepGlow);

}  // namespace ET
