#pragma once
// ETEffect_1_57_0_contourStrips: coloured, lit contour bands following the brightness, alpha or hue
// of a copy of the picture blurred by the Dual Kawase child "4_6_8", moving with the integrated
// "_Speed"; it draws on a canvas twice the layer's size.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

class ETEffect_1_57_0_contourStrips final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Evolution" = (d(nrfi) + "_Phase") x 0.1, d the integrated "_Speed"; the blur child writes
    // "_InputTex" blurred by "_BlurSize" (mode 0) into a temporary B of the output's size; pass 0
    // reads "_InputTex" and B as "_InputTex1" into the output; B is given back.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The child "4_6_8" (cache key = effect key), or none when the cached child is of another class.
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurEffect();

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // oriRenderSize x 2, rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Integrates "_Speed"; it asks the frame context for the keyframe values on every use.
    ETEffectParamSumHelper _speedHelper;

protected:
    // Hands _speedHelper the source of the keyframe values of "_Speed", then the base behaviour.
    void InitEffect() override;
};

}  // namespace ET
