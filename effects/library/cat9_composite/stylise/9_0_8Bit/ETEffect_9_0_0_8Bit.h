#pragma once
// ETEffect_9_0_0_8Bit: the retro 8-bit look. Black-and-white grain, scaled up a little, is laid
// over the layer at low opacity, masked by the layer, then pixelated, sharpened hard and
// posterised. No pass of its own: seven cached children render in turn, the output and one
// temporary taking turns as their targets.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_3_aeUnsharpenMask.h"

namespace ET {

class ETEffect_9_0_0_8Bit final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The chain grain -> scale -> blend -> mask -> pixelate -> sharpen -> posterise; every child
    // draws pass 0 with the caller's frame indices (passIndex is not used). Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children, each cached under its effect key on first use.
    std::shared_ptr<ETEffect> GrainEffect();      // 6_1_3 colour grain
    std::shared_ptr<ETEffect> TransformEffect();  // 1_1_2 transform
    std::shared_ptr<ETEffect> BlendEffect();      // 2_999_0 blend dispatcher
    std::shared_ptr<ETEffect> MaskEffect();       // 2_60_0 mask blend
    std::shared_ptr<ETEffect> PixelateEffect();   // 5_40_4 pixelation
    // 4_2_3 unsharp mask as its class: std::bad_cast when the cached child is of another class.
    std::shared_ptr<ETEffect_4_2_3_aeUnsharpenMask> SharpenEffect();
    std::shared_ptr<ETEffect> PosteriseEffect();  // 3_4_1 posterisation
};

}  // namespace ET
