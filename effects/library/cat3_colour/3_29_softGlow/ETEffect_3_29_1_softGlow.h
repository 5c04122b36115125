#pragma once
// ETEffect_3_29_1_softGlow: the soft glow with the canvas-aware Gaussian 4_0_6 (its _Mode the field
// blurMode), binding the picture to _InputTex and the glow to _InputTexGlow (its shader reads them
// so). Its canvas enlargement is not implemented. The key has no row in the registration table,
// so it is not created by key.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat3_colour/3_29_softGlow/ETSoftGlow.h"

namespace ET {

class ETEffect_3_29_1_softGlow final : public ETSoftGlowGaussBase, public Modrel::IMdExpandSizeEffect {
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

    // Never stored: the setter does nothing.
    float BlurIntensity() const { return 0.0f; }
    void BlurIntensity(float /*value*/) {}

    // The _Mode given to the blur child.
    std::int32_t blurMode = 2;

protected:
    const char* BlurKey() const override { return "4_0_6"; }
};

}  // namespace ET
