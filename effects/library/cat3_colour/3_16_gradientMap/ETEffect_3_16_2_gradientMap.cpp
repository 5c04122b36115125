/*
 * Registers the colorize that shares its schema with 3_16_1 and pins drawing to a single pass.
 * DoBlit hands its work to the base class.
 */
#include "effects/library/cat3_colour/3_16_gradientMap/ETEffect_3_16_2_gradientMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/3_16_gradientMap/ETColorizeHsvParameters.h"

namespace ET {

std::string ETEffect_3_16_2_gradientMap::GetEffectDescription() { return "<3_16_2>[彩色化]"; }
std::int32_t ETEffect_3_16_2_gradientMap::GetVersion() { return 20240817; }

ETEffectParamList ETEffect_3_16_2_gradientMap::GetParameters() { return colorize::HsvColorizeParameters(); }

ETRenderStatus ETEffect_3_16_2_gradientMap::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The index asked for is dropped and 0 passed on, so a request for pass 1 still fills the
    // output; the other arguments go through unchanged.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_16_2_gradientMap);

}  // namespace ET
