#pragma once
// Colorize: the hue and saturation of _Color at the pixel's luminosity, mixed in by _Opacity.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_16_0_gradientMap final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
