#pragma once
// ETEffect_1_32_0_lens: a lens distortion about "_Anchor" of the zone "_Size" and the strength
// "_Intensity"; it grows the canvas so that the layer's diagonal fits both ways, and shrinks the
// zone by the same ratio so that it keeps its size on the layer.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_32_0_lens final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Intensity" = material value * 1.12 (single precision), "_Size" = material value / ratio;
    // pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // From (w, h) = oriRenderSize: diagonal = sqrt(w w + h h) (the squares summed as 32-bit
    // integers), ratio = diagonal / min(w, h); answers (ceil(w k), ceil(h k)), k = ratio in single
    // precision, the products in single precision.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The layer's diagonal in pixels and its ratio to the shorter side, from the last Expand (1 and
    // 1 before any).
    double diagonal = 1.0;
    double ratio = 1.0;
};

}  // namespace ET
