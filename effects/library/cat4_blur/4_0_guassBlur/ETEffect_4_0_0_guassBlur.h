#pragma once
// ETEffect_4_0_0_guassBlur: the separable 7-tap Gaussian engine scaled to the frame (see
// ETGuassBlurEngine.h). Values come from its own material: _InputTex, _Mode (0 horizontal,
// 1 vertical, 2 both), _Intensity, _Iterations, _BlurImageSize. Nothing to blur (iterations or
// intensity not above zero) or a mode outside 0..2 copies the input into the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_0_0_guassBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
