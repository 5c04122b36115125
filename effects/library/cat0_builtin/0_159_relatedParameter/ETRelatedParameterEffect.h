#pragma once
// Carriers of related parameters that effect-package data can name (0_159_0: one, 0_159_1: two):
// the package layer reads the related-parameter records itself. Rendering draws nothing and
// reports UnRender. 0_159_1 uses 0_159_0's (pass-through) shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"

namespace ET {

class ETRelatedParameterEffect : public ETEffect, public Modrel::IMdRelatedEffect {
public:
    // Draws nothing; UnRender.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

ET_EFFECT_VARIANT(ETEffect_0_159_0_relatedParameter, ETRelatedParameterEffect);
ET_EFFECT_VARIANT(ETEffect_0_159_1_relatedParameter, ETRelatedParameterEffect);

}  // namespace ET
