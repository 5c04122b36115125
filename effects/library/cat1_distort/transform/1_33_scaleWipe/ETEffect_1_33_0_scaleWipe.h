#pragma once
// ETEffect_1_33_0_scaleWipe: stretches the picture away from a line through "_Anchor" at
// "_Angle" by "_Stretch" (ETScaleWipeBase); as an IMdExpandSizeEffect it sets the layer's canvas
// back to the layer's own size.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/transform/1_33_scaleWipe/ETScaleWipeShared.h"

namespace ET {

class ETEffect_1_33_0_scaleWipe final : public ETScaleWipeBase, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The record's oriRenderSize (times 1, rounded up), whatever earlier effects made the canvas.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
