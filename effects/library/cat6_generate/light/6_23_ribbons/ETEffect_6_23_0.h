#pragma once
// ETEffect_6_23_0_MX缎带: a twisting ribbon along a sine wave, with punch-out, smoothing and tint;
// shown alone (blend mode 999) or blended over the layer. Phase "_Phase" = integrated speed +
// "_CamProgress".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETTransparentGenerator.h"

namespace ET {

class ETEffect_6_23_0_MX缎带 final : public ETTransparentGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    double WriteFramePhase(std::int64_t nrfi) override;
};

}  // namespace ET
