#pragma once
// ETEffect_1_58_0_rainDropsFloor: ripples of rain drops falling on the picture as on a floor, one
// drop per cell of a grid placed by a noise picture, animated by the keyframed "_Speed" integrated
// over the frames (so a change of speed never makes them jump).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_1_58_0_rainDropsFloor final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Intensity" below 0.01: a copy of "_InputTex" into the output, nothing drawn. Otherwise
    // "_Evolution" = the sum of "_Speed"(i) · tpf over the frames i < nrfi, plus "_Phase", and
    // pass 0 into the output. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Integrates "_Speed"; it asks the frame context for the keyframe values on every use.
    ETEffectParamSumHelper _speedHelper;

protected:
    // Hands _speedHelper the source of the keyframe values of "_Speed", then the base behaviour.
    void InitEffect() override;
};

}  // namespace ET
