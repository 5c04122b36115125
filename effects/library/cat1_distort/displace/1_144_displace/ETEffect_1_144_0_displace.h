#pragma once
// ETEffect_1_144_0_displace: The picture moved by the map, mixed with the unmoved picture by _Intensity (one pass).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_144_0_displace final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
