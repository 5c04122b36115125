#pragma once
// The bead cells of 3_2104_0; copies below a cell size of 0.001 and draws the bead pair (16, 2) by pass 1.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2104_2_magicEffectMosaicPd final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // Ignores the pass index: copies _InputTex when _BlurSize < 0.001, else draws pass 1 for the modes (16, 2) and pass 0 for any other pair.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
