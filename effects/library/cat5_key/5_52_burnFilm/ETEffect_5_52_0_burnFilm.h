#pragma once
// The film burn 5_52_0: the layer burns like film from a point, the burn shaped by a noise picture
// ("_InputTexNoise", supplied by the host); one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_52_0_burnFilm final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
