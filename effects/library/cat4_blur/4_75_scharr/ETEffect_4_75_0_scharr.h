#pragma once
// ETEffect_4_75_0_scharr: the Scharr edge map of "_InputTex" with a glow threshold, brightness,
// contrast, edge sharpness and inversion, in one pass (pass 1 for single-channel inputs). The
// layer's canvas grows by a tenth so that the edges of content at its border have room.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_75_0_scharr final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // In this order: the texture under "_InputTex" (empty name), "_Threshold", "_Brightness",
    // "_Contrast", "_EdgeShape" and "_Invert", each through the virtual setup slot of its type.
    void SetupParams(const TexturePtr& _InputTex, double _Threshold = 0.25, double _Brightness = 1.0,
                     double _Contrast = 1.0, double _EdgeShape = 0.75, std::int32_t _Invert = 0);

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // oriRenderSize x 1.1, each component rounded up (single precision).
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Pass 1 when the input is an R8 render texture, else pass 0, into output; the pass index
    // asked for is not used. The input must be a bound render texture: anything else fails.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
