#pragma once
// ETEffect_6_28_0_MX极光: aurora curtains over a texture channel with hue shift and particles;
// shown alone (blend mode 999) or blended over the layer. Phase "_ProgressA" = integrated speed
// + "_CamProgress".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETTransparentGenerator.h"

namespace ET {

class ETEffect_6_28_0_MX极光 final : public ETTransparentGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

};

}  // namespace ET
