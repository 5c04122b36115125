#pragma once
// Sharpen in one pass: the source pushed away from the mean of its eight neighbours at the radius
// "_RadiusA" (the radius "_Radius" scaled to the output width, 1920 pixels being the reference).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_24_0_MX锐化3 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_RadiusA" = "_Radius" x output width / 1920 through the double setter, then draws
    // pass passIndex into output; returns that draw's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
