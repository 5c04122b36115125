#pragma once
// Float accumulation back to colours: one pass dividing "_InputTex" by the count
// "_IntensityBlur".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_8_0_ARGBFloat_Alpha final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
