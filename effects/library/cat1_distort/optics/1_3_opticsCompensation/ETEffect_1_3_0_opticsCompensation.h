#pragma once
// ETEffect_1_3_0_opticsCompensation: lens distortion about ("_PositionX", "_PositionY") with the
// field of view "_FOV" (-1 to 1): positive values bulge the picture (three times as strong),
// negative ones pinch it; "_Threshold" zooms the result.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_3_0_opticsCompensation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // f = material "_FOV"; stores 3 f when f > 0, else f (single precision), under "_FOV" through
    // the base SetupDoubleValue, then draws pass 0 over the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
