/*
 * Extends the running offset with an overlay: each blit writes the frame's offset first and then
 * picks the pass from _Opacity.
 */
#include "effects/library/cat3_colour/3_19_spctralMap/ETEffect_3_19_3_spctralMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_19_3_spctralMap::GetEffectDescription() { return "<3_19_3>[镜面贴图][色光]"; }
std::int32_t ETEffect_3_19_3_spctralMap::GetVersion() { return 20230516; }

ETEffectParamList ETEffect_3_19_3_spctralMap::GetParameters() { return spctral_map::Parameters("初始值", true, true); }

ETRenderStatus ETEffect_3_19_3_spctralMap::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Followed by ETEffect::DoBlit, not the speed base's version, which would write the offset
    // again and add the displacement twice.
    WriteFrameOffset(nrfi);
    // An exact comparison, so even an _Opacity of 0.001 selects pass 1.
    const std::int32_t pass = GetMatFloat(F::P_Opacity) != 0.0f ? 1 : 0;
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_19_3_spctralMap);

}  // namespace ET
