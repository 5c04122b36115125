#pragma once
// ETEffect_1_7_2_dilateErode: 1_7_0 with the radius scaled to the resolution: every render stores
// min(output width, height) / 480 under "_Ratio" (replacing the parameter) and the radius is
// |_Intensity| x _Ratio pixels.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_7_2_dilateErode final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Stores min(output width, height) / 480 under "_Ratio" (material float), then draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
