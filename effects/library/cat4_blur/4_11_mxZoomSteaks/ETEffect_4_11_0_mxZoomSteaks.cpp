/*
 * Draws streaks along the rays from an anchor by handing itself to the shared iterative scheme,
 * which runs the passes and the final blend; the rest is schema and registration.
 */
#include "effects/library/cat4_blur/4_11_mxZoomSteaks/ETEffect_4_11_0_mxZoomSteaks.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_11_mxZoomSteaks/ETZoomStreakSchema.h"

namespace ET {

std::string ETEffect_4_11_0_mxZoomSteaks::GetEffectDescription() { return "<4_11_0>[MX][变焦条纹]"; }
std::int32_t ETEffect_4_11_0_mxZoomSteaks::GetVersion() { return 20220501; }
ETEffectParamList ETEffect_4_11_0_mxZoomSteaks::GetParameters() { return cat4_zoom_streaks::Schema(); }

ETRenderStatus ETEffect_4_11_0_mxZoomSteaks::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The 0.6 applies before mode 1 adds 1.33: intensity 0.5 gives 0.3, or 1.63 under mode 1.
    return cat4_streaks::RunIterative(*this, rfi, nrfi, output, ext, {0.6f, false});
}

ET_REGISTER_EFFECT(ETEffect_4_11_0_mxZoomSteaks);

}  // namespace ET
