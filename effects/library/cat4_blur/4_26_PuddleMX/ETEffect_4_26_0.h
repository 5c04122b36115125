#pragma once
// Puddle ripples: rings of water drops refracting the source, their animation standing at the
// keyframed "_Speed" integrated over the frames plus "_Offset".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_4_26_0_PuddleMX水波纹 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Distance" = the speed integral at nrfi + "_Offset", then draws pass 0 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // Hands the speed keyframes to the speed integral, then the base (material, property block).
    void InitEffect() override;

private:
    // Created with the object, before the framework runs InitEffect.
    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
