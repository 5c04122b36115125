/*
 * Ties key 4_5_2 to the shared Gaussian path: the schema is the one with a single centre vector,
 * RenderGauss does the whole render, and the blend passes are those registered for 4_5_0.
 */
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEffect_4_5_2_aeEdgeSoftness.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_4_5_2_aeEdgeSoftness::GetEffectDescription() { return "<4_5_2>[AE][边缘模糊][正圆]"; }
std::int32_t ETEffect_4_5_2_aeEdgeSoftness::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_4_5_2_aeEdgeSoftness::GetParameters() { return edge_soft::Parameters(false); }

ETRenderStatus ETEffect_4_5_2_aeEdgeSoftness::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // passIndex is ignored because both the child blur and the blend use pass 0.
    return RenderGauss(rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_5_2_aeEdgeSoftness);
// The passes of 4_5_0.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_5_2_aeEdgeSoftness, "ETEffect_4_5_0_aeEdgeSoftness");

}  // namespace ET
