#pragma once
// ETEffect_4_13_3_stroke: an outline of `_Color` inside, centred on or outside the layer's alpha
// edge, drawn in two passes through an intermediate map (RG16 where the device has it, except in
// centred mode); outlines narrower than a pixel take pass 6 alone. Expand: 1.4 times the layer.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_13_3_stroke final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupParams(const TexturePtr& inputTex, const orvik::Color& color, double _Size, double opacity, double fill,
                     std::int32_t mode, double fade);

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
