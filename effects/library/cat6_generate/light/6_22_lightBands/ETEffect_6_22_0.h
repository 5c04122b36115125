#pragma once
// ETEffect_6_22_0_MX光带: glowing light bands waving across the layer in the key colour, drawn on
// black and shown without the black (unmultiplied) alone or blended over the layer. Phase
// "_ProgressA" = integrated speed + "_CamProgress"; "_ProgressB" is the evolution by hand.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETTransparentGenerator.h"

namespace ET {

class ETEffect_6_22_0_MX光带 final : public ETUnmultipliedGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

};

}  // namespace ET
