#pragma once
// ETEffect_1_7_3_dilateErode: 1_7_2 with a stroke look: with "_Style" on, only the band between the
// picture and its dilated / eroded form is kept, at opacity _Width x _Amount.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_7_3_dilateErode final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Stores min(output width, height) / 480 under "_Ratio" (material float), then draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
