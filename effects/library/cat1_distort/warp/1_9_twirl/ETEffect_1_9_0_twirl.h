#pragma once
// ETEffect_1_9_0_twirl: the twirl about an anchor within a radius by an angle, in texture units
// (round only on a square picture). It draws the pass it is given with its parameters as they
// are.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_9_0_twirl final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
