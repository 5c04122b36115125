#pragma once
// The tiles of 3_2108_0; copies below a cell size of 0.001 and draws the cross-stitch pair (2, 0) by pass 1.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2108_1_magicEffectMosaicTile final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // The 25 tile blend modes (title, value) as a new List style on every call.
    static std::shared_ptr<ETEffectParamStyle> CreateModeSytle();
    // Ignores the pass index: copies _InputTex when _BlurSize < 0.001, else draws pass 1 for the modes (2, 0) and pass 0 for any other pair.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
