#pragma once
// ETEffect_4_8_0_aeSimpleChoker: chokes (positive _Intensity) or spreads (negative) the layer's
// matte: the Gaussian blur 4_0_1 blurs the layer at the output's size with |_Intensity|, then the
// own pass 0 (choke) or 1 (spread) draws the layer with the matte moved (ETSimpleChokerShared.h).
// _Intensity 0 copies the layer.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETSimpleChokerShared.h"

namespace ET {

class ETEffect_4_8_0_aeSimpleChoker final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    bool NeedRetain() override { return true; }

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The blur child "4_0_1" (ETEffect_4_0_1_guassBlur), cached under its key, created on first use.
    std::shared_ptr<ETEffect> OwnEffect() { return GetOrCreateCacheEffect("4_0_1"); }

private:
    friend struct simple_choker::Access;
};

}  // namespace ET
