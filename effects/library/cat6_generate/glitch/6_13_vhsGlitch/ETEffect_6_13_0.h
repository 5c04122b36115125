#pragma once
// VHS glitch: the layer cut into a grid of cells, some of which (above the threshold) are pushed
// along an angle with a colour bleed. "_Progress" is the seed `_ProgressA`, or with `_Mode` 1
// ("自动") the seed plus the keyframed "_Speed" integrated over the frames before the current one.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_13_0_MX故障VHS final : public ETSpeedGeneratorEffect {
public:
    using ETSpeedGeneratorEffect::ETSpeedGeneratorEffect;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Progress", then draws pass 0 into output and returns its status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
