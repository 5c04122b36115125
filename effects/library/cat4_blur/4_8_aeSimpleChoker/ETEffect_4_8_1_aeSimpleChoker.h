#pragma once
// ETEffect_4_8_1_aeSimpleChoker: chokes (positive _Intensity) or spreads (negative) the layer's
// matte: the Gaussian blur 4_0_3 blurs a copy of the layer brought to a shorter side of 480 with
// |_Intensity|, then the own pass 0 (choke) or 1 (spread) draws the layer with the matte moved
// (ETSimpleChokerShared.h). _Intensity 0 copies the layer.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETSimpleChokerShared.h"

namespace ET {

class ETEffect_4_8_1_aeSimpleChoker final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    bool NeedRetain() override { return true; }

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The blur child "4_0_3" (ETEffect_4_0_3_guassBlur), cached under its key, created on first use.
    std::shared_ptr<ETEffect> OwnEffect() { return GetOrCreateCacheEffect("4_0_3"); }

private:
    friend struct simple_choker::Access;
};

}  // namespace ET
