#pragma once
// ETEffect_6_12_0_fractalRidges: ridged fractal noise drawn in a line colour over a background
// colour, moving with the integrated "_Speed" ("_Evolution" = distance travelled + "_Phase").
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_12_0_fractalRidges final : public ETSpeedGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_RatioWtoH" = output width / height, then "_Evolution", then pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
