#pragma once
// Glitch blocks: the layer broken into a grid of stretched blocks, some of which jump sideways
// with their colour channels apart. "_ProgressA" is `_Progress` plus the keyframed "_Speed"
// integrated over the frames before the current one.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_16_0_GlitchBlocksMX故障区块 final : public ETSpeedGeneratorEffect {
public:
    using ETSpeedGeneratorEffect::ETSpeedGeneratorEffect;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_ProgressA", then draws pass 0 into output and returns its status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
