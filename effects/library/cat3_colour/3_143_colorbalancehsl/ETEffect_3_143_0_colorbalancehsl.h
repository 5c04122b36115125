#pragma once
// HSL colour balance: the hue turned by "_Hue" degrees, saturation and lightness moved by
// "_Saturation" and "_Brightness" (-1..1), one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_143_0_colorbalancehsl final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
