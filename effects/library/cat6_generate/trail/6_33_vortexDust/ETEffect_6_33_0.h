#pragma once
// ETEffect_6_33_0_MX涡流粉尘: vortex dust. Specks of "_Color1" over "_Color2" swirl round the
// centre (moved by "_Position", sized by "_Scale", turned by "_Angle", stretched by "_Stretch"):
// "_Amount" sets how much dust there is, "_Seed" its pattern, "_Pan" how tightly it winds and
// "_Mask" how much the centre is cleared. The swirl turns by the integrated "_Speed" plus
// "_CamProgress", written to "_Progress".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_33_0_MX涡流粉尘 final : public ETSpeedGeneratorEffect {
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
