#pragma once
// ETEffect_4_0_2_guassBlur: the separable 7-tap Gaussian engine scaled to the frame, with a radius
// factor (see ETGuassBlurEngine.h). Values come from its own material: _InputTex, _Mode
// (0 horizontal, 1 vertical, 2 both), _Intensity, _Iterations, _Radius, _BlurImageSize.
// Iterations, intensity or radius not above zero copy the input (with the blit debug hook); a
// mode outside 0..2 copies it plainly.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_0_2_guassBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Writes, in this order, _InputTex, _Mode, _Intensity, _Iterations, _Radius and
    // _BlurImageSize through the effect's own setup slots.
    void SetupParams(const TexturePtr& input, std::int32_t mode, double intensity, std::int32_t iterations, double radius,
                     std::int32_t blurImageSize);
};

}  // namespace ET
