#pragma once
// ETEffect_3_78_0_deepGlowII: glow from the bright parts above "_Threshold" and three dual Kawase
// blurs (4_6_8), screened over the picture (the shader documents the math).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_78_0_deepGlowII final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Pass 0 (bright parts) into the output; with s = the float "_BlurSize", 4_6_8 (output, s x 0.3)
    // into b1 and (output, s + s) into b2; pass 1 (glow) into the output from the input, b1 and b2;
    // 4_6_8 (output, (the float "_Intensity" - 1) x 10, in floats) into b1; pass 2 (composite) into
    // the output from the input and b1. The blurs run in mode 0. No input: an error naming the effect.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
