#pragma once
// ETEffect_6_25_0_MX星系: a turning spiral galaxy from two texture channels and three colours,
// drawn on black and shown without the black (unmultiplied) alone or blended over the layer.
// Phase "_ProgressA" = integrated speed + "_CamProgress".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETTransparentGenerator.h"

namespace ET {

class ETEffect_6_25_0_MX星系 final : public ETUnmultipliedGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

};

}  // namespace ET
