#pragma once
// ETEffect_1_9_2_twirl: the round twirl (radius in pixels along both axes) that enlarges the canvas
// by 1 + radius and keeps its place and size on the layer content inside the enlarged canvas.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_9_2_twirl final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // With an expansion record, "_Anchor" is mapped from the layer's own texture coordinates into
    // the canvas (0.5 - (0.5 - a) / (expandedSize / oriRenderSize) per axis, z and w kept) and the
    // radius scaled by oriRenderSize.x / expandedSize.x. Sends "_Radius" and "_RatioWtoH" (width /
    // height of the output) and draws pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // "_Radius" R of frame nrfi: 0 keeps expandedSize; otherwise expandedSize x (R + 1) in single
    // precision, rounded half to even.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
