#pragma once
// ETEffect_3_75_3_glow: the glow of 3_75_1 (threshold 3_34_0, Gaussian 4_0_3, full-size
// temporaries) with slider styles, blend mode 20 (add) by default, "_SmoothIntensity" =
// edgeSmoothIntensity (never set, so 0) on its colour intensity, and the canvas capability
// (ETGlowBase.h). It draws nothing of its own.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat3_colour/3_75_glow/ETGlowBase.h"

namespace ET {

class ETEffect_3_75_3_glow final : public ETGlowBase, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters() { return glow::Parameters(true); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The layer's unexpanded render size (oriRenderSize), unchanged.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    double edgeSmoothIntensity = 0.0;

protected:
    const char* GaussKey() const override { return "4_0_3"; }
    void BeforeIntensity(ETEffect& colorIntensity) override;
};

}  // namespace ET
