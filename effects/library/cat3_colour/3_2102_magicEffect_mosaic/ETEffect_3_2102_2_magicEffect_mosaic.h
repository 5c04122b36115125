#pragma once
// The cells of 3_2102_0; copies below a cell size of 0.001 and draws the brick pair (16, 15) by pass 1.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2102_2_magicEffect_mosaic final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // Ignores the pass index: copies _InputTex when _Size < 0.001, else draws pass 1 for the modes (16, 15) and pass 0 for any other pair.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
