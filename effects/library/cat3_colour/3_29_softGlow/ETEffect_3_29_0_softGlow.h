#pragma once
// ETEffect_3_29_0_softGlow: the soft glow with the 0..200 Gaussian 4_0_3 (both directions). The
// glow goes to _InputTex, the picture to _InputTexGlow. No input: an error naming the key.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_29_softGlow/ETSoftGlow.h"

namespace ET {

class ETEffect_3_29_0_softGlow final : public ETSoftGlowGaussBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    const char* BlurKey() const override { return "4_0_3"; }
};

}  // namespace ET
