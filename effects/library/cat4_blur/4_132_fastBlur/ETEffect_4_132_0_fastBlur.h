#pragma once
// ETEffect_4_132_0_fastBlur: a Gaussian convolution in one pass of its shader (the base DoBlit
// draws pass 0): taps at whole-pixel offsets up to _Radius, sigma _Radius / 2, horizontally
// (_Mode 1), vertically (2) or over the square (3). The key has no row of the effect factory's
// table, so the class is not bound to it: it is created as a class (ETEffect::New).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_132_0_fastBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
