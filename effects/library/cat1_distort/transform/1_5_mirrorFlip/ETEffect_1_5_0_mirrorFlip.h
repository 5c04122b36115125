#pragma once
// ETEffect_1_5_0_mirrorFlip: flips the picture by "_Mode" (0 none, 1 vertical, 2 horizontal,
// 3 both); one pass of its shader, nothing overridden.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_5_0_mirrorFlip final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
