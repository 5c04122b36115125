#pragma once
// ETEffect_4_13_2_stroke: outline of `_Color` from a one-channel mask of the layer (R8 where the device
// has it), pre-blurred, grown (1_7_5) and blurred (4_6_5), laid under the content. Expand: 2 times the layer.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_13_2_stroke final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    void SetupParams(const TexturePtr& inputTex, const orvik::Color& color, double intensity, double blurSize,
                     double opacity, double fill, double fade, double feather, std::int32_t iterations);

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
    void dilateRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double intensity,
                      std::int32_t kernel, std::int32_t iters);
};

}  // namespace ET
