#pragma once
// ETEffect_4_9_0_avgblur: a mean blur that repeats one pass with a growing radius. Pass 0 is the
// mean of the square of radius _Radius pixels of its input (box_blur.glsl, orvikBoxMean with
// at most 4 reads per side, 81 reads in all; exact for radii up to 8, spread evenly beyond).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_9_0_avgblur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _InputTex, _Radius, _Iterations, in this order.
    void SetupParams(const TexturePtr& input, double radius, std::int32_t iterations);

    // With r = _Radius and n = _Iterations: n = 1 draws pass 0 into the output; n > 1 draws n
    // passes alternately into two temporaries A and B of the output's size with the radii r, r,
    // 2 r, ..., (n - 1) r (leaving _Radius = n r) and copies the last one into the output; an n
    // below 1 copies _InputTex into the output. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
