#pragma once
// ETEffect_3_79_0_softGlow: the bright parts above "_Threshold", blurred by one dual Kawase blur
// (4_6_8), laid softly on the picture with highlight, shadow, brightness and contrast controls
// (the shader documents the math).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_79_0_softGlow final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Pass 0 (bright parts) into the output; 4_6_8 (output, the float "_BlurSize", mode 0) into b;
    // the input on "_InputTex", b on "_InputTex1", pass 1 into the output. No input: an error
    // naming the effect.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
