#pragma once
// The burning wipe 5_46_0: the layer burns away along a direction as its progress runs, a glowing
// band of "_Color" ahead of the front and "_BackgroundColor" behind it; one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_46_0_BurningWipe final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
