#pragma once
// The pixelation of 3_2106_0 for the cross stitch; copies below a cell size of 0.001.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2106_2_magicEffectMosaicPixelate final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // Ignores the pass index: copies _InputTex when _BlurSize < 0.001, else draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
