#pragma once
// ETEffect_1_64_0_rainyFalls: the picture seen through a curtain of falling rain, streaks of a
// stretched noise picture that warp it, falling by the keyframed "_Speed" integrated over the
// frames (so a change of speed never makes the rain jump).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_1_64_0_rainyFalls final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Intensity" = "_Phase" + the sum of "_Speed"(i) · tpf over the frames i < nrfi, added in
    // single precision; then pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Integrates "_Speed"; it asks the frame context for the keyframe values on every use.
    ETEffectParamSumHelper _speedHelper;

protected:
    // Hands _speedHelper the source of the keyframe values of "_Speed", then the base behaviour.
    void InitEffect() override;
};

}  // namespace ET
