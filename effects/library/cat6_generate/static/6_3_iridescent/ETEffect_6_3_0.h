#pragma once
// ETEffect_6_3_0_虹彩色: an iridescent colour field over the layer. The shader reads a smooth
// noise from the random texture "_InputTexNoise" (three octaves "_Distance" apart in frequency,
// weighted by "_Amplitude"), turns it and the layer's luminance into a phase and the phase into
// colour through cosines per channel ("_IntensityRed/Green/Blue"), with the layer's alpha.
// DoBlit writes the target's aspect "_RatioWtoH" and size "_Size" before the pass.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_3_0_虹彩色 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_RatioWtoH" = width / height and "_Size" = (width, height, 0, 0) of the output, then pass
    // passIndex into the output; its status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
