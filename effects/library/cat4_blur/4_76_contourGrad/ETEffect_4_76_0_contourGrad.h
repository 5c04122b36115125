#pragma once
// ETEffect_4_76_0_contourGrad: a band along the outline of the layer's alpha shape, graded from
// `_Color1` at its outer end to `_Color2` at its inner end, drawn in two passes through an
// intermediate distance map (RG16 where the device has it, else 8-bit RGBA). `_Size` is the part of
// the band inside the outline, `_Intensity` the part that bulges out of it. Expand: twice the layer.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_76_0_contourGrad final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes `_Iterations` = (d, trunc d, 1, e / (s + e)) with d = (s + e) * max(W, H) / 480 for
    // s = `_Size`, e = `_Intensity` and the output's W x H (the last component is 0 when s + e is
    // 0), then pass 0 (distance map) into a temporary bound as `_InputTex1` and pass 1 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
