#pragma once
// ETEffect_1_61_0_Glitchpixel: glitch pixels: blocks of the picture pushed sideways (pass 1), then
// its red, green and blue read apart (pass 0), animated by the keyframed "_Speed" integrated over
// the frames before the current one.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_1_61_0_Glitchpixel final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Rotation" is stored in radians (value / 57.29577951308232); every other key unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Progress" = "_Offset" + the speed integral of frame nrfi (in single precision); pass 1 into
    // a temporary of the output's size, which becomes "_InputTex" of pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Integrates "_Speed"; it asks the frame context for the keyframe values on every use.
    ETEffectParamSumHelper _speedHelper;

protected:
    // Hands _speedHelper the source of the keyframe values of "_Speed", then the base behaviour.
    void InitEffect() override;
};

}  // namespace ET
