#pragma once
// ETEffect_1_53_0_Waterwave: waves running over the picture, tinted by a water colour, denser
// towards the top by a perspective, travelling by the keyframed "_Speed" integrated over the
// frames (so a change of speed never makes them jump).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_1_53_0_Waterwave final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Speed" becomes the sum of "_Speed"(i) · tpf over the frames i < nrfi (single precision);
    // then the pass handed in is drawn into the output. A frame whose speed is missing from the
    // keyframe values fails with the integrator's error.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Integrates "_Speed"; it asks the frame context for the keyframe values on every use.
    ETEffectParamSumHelper _speedHelper;

protected:
    // Hands _speedHelper the source of the keyframe values of "_Speed", then the base behaviour.
    void InitEffect() override;
};

}  // namespace ET
