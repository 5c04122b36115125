#pragma once
// RGB glitch: horizontal bands of the layer shifted sideways, each colour channel by its own
// amount; beyond the layer's edge transparent (`_Mode` 0, pass 0) or mirrored (`_Mode` 1,
// pass 1). "_Progress" is `_ProgressA` plus the keyframed "_Speed" integrated over the frames
// before the current one. A strength `_ProgressB` not above 0.0001 is a plain copy of the input.
// On text and vector layers the transparent form first runs the input through the fill (3_0_1)
// and the blend dispatcher at opacity 0 into a temporary, and glitches that.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_14_0_MX故障RGB final : public ETSpeedGeneratorEffect {
public:
    using ETSpeedGeneratorEffect::ETSpeedGeneratorEffect;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The fill child, cached under "3_0_1".
    std::shared_ptr<ETEffect> EffectFill();
};

}  // namespace ET
