#pragma once
// ETEffect_3_18_1_gaussianBlur: three rounds of a separable 7-tap Gaussian (pass 0 horizontal into
// a temporary, pass 1 vertical back into the output) with growing tap spacings b x i + 1, where
// the base step b is the shader's declared default of "_Intensity". The first round reads the
// texture a parent bound to "_InputTex", or, when none is bound, the output itself (an in-place
// blur of what the output holds). No parameters.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_18_1_gaussianBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The base step b: the default the shader declares for "_Intensity" (never a value an earlier
    // render left in the material, so every render with the same source draws the same picture).
    float BaseStep();

    // For i = 0, 1, 2: "_Intensity" = b x i + 1, pass 0 from the source into a temporary of the
    // output's size, pass 1 from it into the output; the source of the later rounds is the
    // output. The binding of "_InputTex" is as the caller left it afterwards.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
