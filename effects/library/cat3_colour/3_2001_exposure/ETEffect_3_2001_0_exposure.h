#pragma once
// Exposure: the colour scaled by 2^_Intensity (-1 .. 1 stops). Declarative: parameters go into
// the material and pass 0 is drawn.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2001_0_exposure final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
