#pragma once
// The first deep glow with an edge-smoothing strength handed to its finishing pass
// (_SmoothIntensity = edgeSmoothIntensity, 0 unless set). It renders as 3_27_0 otherwise. The
// class has no row in the registration table, so it is not created by key.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

class ETEffect_3_27_1_deepGlow final : public ETDeepGlowCountedBase, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // Not implemented: throws std::logic_error.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // (x1 - x) / (x1 - x0) * y0 + (x - x0) / (x1 - x0) * y1.
    static double LinerLerp(double x, double x0, double y0, double x1, double y1);

    double edgeSmoothIntensity = 0;
};

}  // namespace ET
