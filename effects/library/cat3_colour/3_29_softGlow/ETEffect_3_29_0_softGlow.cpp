#include "effects/library/cat3_colour/3_29_softGlow/ETEffect_3_29_0_softGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_29_0_softGlow::GetEffectDescription() { return "<3_29_0>[柔和发光]"; }
std::int32_t ETEffect_3_29_0_softGlow::GetVersion() { return 20220616; }
ETEffectParamList ETEffect_3_29_0_softGlow::GetParameters() { return soft_glow::GaussParameters(); }

ETRenderStatus ETEffect_3_29_0_softGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return RenderGlow(rfi, nrfi, output, ext, 2, false);
}

ET_REGISTER_EFFECT(ETEffect_3_29_0_softGlow);

}  // namespace ET
