#pragma once
// Chromatic aberration: red, green and blue shifted horizontally by their own amounts, in input pixels.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_17_0_aeChromaticAberration final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
