#pragma once
// The simple cut 5_45_0: slices of the input along "_Angle", "_Amount" per shorter side, pushed
// apart by "_Strength", on a canvas twice the layer's render size.
//
// No class holds fields: every value lives in the material.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

// The simple cut: slices of the input along "_Angle", "_Amount" per shorter side, pushed apart
// by "_Strength", on a canvas twice the layer's render size.
class ETEffect_5_45_0_simpleCut final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // (ceil(2 w), ceil(2 h)) of oriRenderSize, whatever the frame and the parameters.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
