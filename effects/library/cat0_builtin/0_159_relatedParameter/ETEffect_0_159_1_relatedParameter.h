#pragma once
// Carrier of 2 related parameter(s) that effect-package data can name: the package layer reads
// the related-parameter records itself. Rendering draws nothing and reports UnRender.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"

namespace ET {

class ETEffect_0_159_1_relatedParameter final : public ETEffect, public Modrel::IMdRelatedEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Draws nothing; UnRender.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
