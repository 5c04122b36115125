#pragma once
// VHS noise: a tape-noise picture (streaks of static in the background colour, rolling scan lines
// in the foreground colour) put over the layer with the chosen blend mode. "_Progress" is
// `_CamProgress` plus the keyframed "_Speed" integrated over the frames before the current one;
// a negative speed runs the noise backwards.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_19_0_MXVHS噪波 final : public ETSpeedGeneratorEffect {
public:
    using ETSpeedGeneratorEffect::ETSpeedGeneratorEffect;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Reads the input and `_BlendMode`, writes "_Progress", then pass 0 blended over the input
    // into output; returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
