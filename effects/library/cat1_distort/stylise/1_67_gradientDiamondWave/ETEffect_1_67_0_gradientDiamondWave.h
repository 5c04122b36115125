#pragma once
// ETEffect_1_67_0_gradientDiamondWave: a diamond-shaped wave transition from the picture to a second
// picture, the back side "_InputTex1", travelling with the integrated "_Speed".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_1_67_0_gradientDiamondWave final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Evolution" = d(nrfi) + "_Phase" (d the integrated "_Speed"); then pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Integrates "_Speed"; it asks the frame context for the keyframe values on every use.
    ETEffectParamSumHelper _speedHelper;

protected:
    // Hands _speedHelper the source of the keyframe values of "_Speed", then the base behaviour.
    void InitEffect() override;
};

}  // namespace ET
