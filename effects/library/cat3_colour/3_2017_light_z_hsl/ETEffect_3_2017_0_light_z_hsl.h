#pragma once
// HSL adjustment: a hue shift, saturation and lightness for the whole picture and for each of
// eight hue ranges (red, orange, yellow, green, cyan, blue, purple, magenta).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2017_0_light_z_hsl final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
