#pragma once
// ETEffect_6_26_0_MX宇宙星场: a flight through layers of stars with shine, blink, automatic
// progress, scaling and rotation and an optional burst, in one full-screen pass; shown alone
// (blend mode 999) or blended over the layer. Phase "_Progress" = integrated speed +
// ("_CamProgress" + 500, summed in single precision), written on every frame over the keyframed
// "_Progress" of the schema.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETTransparentGenerator.h"

namespace ET {

class ETEffect_6_26_0_MX宇宙星场 final : public ETTransparentGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    double WriteFramePhase(std::int64_t nrfi) override;
};

}  // namespace ET
