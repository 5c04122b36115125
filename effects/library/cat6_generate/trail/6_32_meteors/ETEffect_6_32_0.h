#pragma once
// ETEffect_6_32_0_MX流星: meteors. Streaks of "_Color" fall across the layer in the direction
// "_Angle" (degrees), "_Frequency" of them per unit, each a bright head of size "_Scale" with a
// tail of "_Length" and a hardness "_Brightness"; "_Contort" bends their paths, "_Stretch" and
// "_Offset" place them, "_MirrorX" / "_MirrorY" mirror the picture about its centre, and
// "_BackgroundColor" fills behind them. They move by the integrated "_Speed" plus "_Phase",
// written to "_Progress".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_32_0_MX流星 final : public ETSpeedGeneratorEffect {
public:
    using ETSpeedGeneratorEffect::ETSpeedGeneratorEffect;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Progress"; any negative "_BlendMode" ("透明") draws pass 0 alone into output,
    // another mode blends pass 0 over the input with that mode. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext) override;
};

}  // namespace ET
