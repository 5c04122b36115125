#pragma once
// ETEffect_4_13_0_stroke: outline of `_Color` from a grown (1_7_4) and blurred (4_6_4) copy of the layer,
// laid under the layer's content; temporaries of the input's size. Expand: 1.45 times the layer.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_13_0_stroke final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The children in the child cache, under their own keys; created on first use.
    std::shared_ptr<ETEffect> blurEffect();
    std::shared_ptr<ETEffect> dilateEffect();
private:
    void blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize, std::int32_t iters);
    void dilateRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t intensity);
};

}  // namespace ET
