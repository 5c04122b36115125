#pragma once
// ETEffect_1_14_0_aeSqueeze: the squeeze of the picture about its middle (rows horizontally for a
// positive amount, columns vertically for a negative one) over a background colour.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_14_0_aeSqueeze final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Switches the motion tile off ("_MotionTileMode", "_MotionTileOffsetDirection" and
    // "_MotionTileOffset" 0), then draws pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
