#pragma once
// ETEffect_1_37_0_PolygonPosition: cuts the picture into a grid of squares, hexagons, triangles or
// rhombi ("_EdgeShape") and shifts the content of every cell by a random amount from the noise
// picture ("_Strength", "_Seed"). "_Expand" 1 enlarges the canvas by half so shifted cells can
// spread beyond the layer; on an enlarged canvas the cells keep their size on the layer.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_37_0_PolygonPosition final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // expandedSize x 1.5 rounded up when "_Expand" is 1, else expandedSize.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // q = "_Size"^2; on a resource layer with an expansion record (R its renderSize, P its
    // privExpandedSize, e = R.x / P.x): "_MotionTileClipRange" ((P.x - 2) / R.x, (P.y - 2) / R.y),
    // "_ExpandSize" 1 / e and q / e; otherwise (1, 1) and 1. "_Size" = max(q, 0.0001),
    // "_RatioWtoH" the output's width / height, "_VRVectorLayer" 1 on vector and text layers; then
    // the pass of "_EdgeShape".
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
