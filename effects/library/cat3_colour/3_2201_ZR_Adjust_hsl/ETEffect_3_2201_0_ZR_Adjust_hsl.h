#pragma once
// HSL: per hue range (red, orange, yellow, green, cyan, blue, purple, magenta) a vector of the hue,
// saturation and lightness amounts; each pixel takes the amounts of its hue and applies the three
// lookups "_InputTexLut" (hue look), "_InputTexLut1" (saturation) and "_InputTexLut2" (lightness).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2201_0_ZR_Adjust_hsl final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
