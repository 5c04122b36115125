#pragma once
// Colorize towards the hue, saturation and value _Channel_H/S/V, mixed in by _Channel_A.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_16_1_gradientMap final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
