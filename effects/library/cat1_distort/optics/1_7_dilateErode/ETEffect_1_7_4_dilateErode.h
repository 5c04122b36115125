#pragma once
// ETEffect_1_7_4_dilateErode: 1_7_2 that also enlarges the layer's canvas (Expand) so grown shapes
// are not cut off: expandedSize x (2 max(_Intensity, 0) / 480 + 1.01), rounded half to even.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_7_4_dilateErode final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Stores min(output width, height) / 480 under "_Ratio" (material float), then draws pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // expandedSize x f, f = float(max(I, 0) x (m / 480) x 2 / m + 1.01) with m the shorter side of
    // oriRenderSize and I the "_Intensity" parameter, rounded half to even per component. For
    // m = 0 the m cancels (f = float(2 max(I, 0) / 480 + 1.01)) instead of dividing 0 by 0.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
