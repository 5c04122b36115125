#pragma once
// Contrast: the input moved towards the look held by the lookup "_InputTexLut" by the amount
// "_Intensity" (-1..1; negative amounts push the other way).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2203_0_ZR_Adjust_contrast final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
