#pragma once
// ETEffect_1_42_0_smear: the picture smeared from _Anchor towards _AnchorNext within a radius, with
// a strength and a reach, on a canvas twice the layer's size; the editor's handles drawn on request.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_42_0_smear final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Mode" 1 exactly when the editor draws handles and "_PreviewSize"; with an expansion record
    // both anchors mapped into the expanded canvas (expandedSize over oriRenderSize). A radius
    // r = _Radius x 0.0005 kept in single precision (so 5 gives the float nearest 0.0025, just
    // below it) of at most 0.0025 copies _InputTex into the output; otherwise "_Radius" becomes r
    // and pass passIndex is drawn.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // oriRenderSize x 2, rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
