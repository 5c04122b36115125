#pragma once
// Colour balance: each colour channel scaled by its own gain ("_ColorRed", "_ColorGreen",
// "_ColorBlue"). Declarative: the values go into the material and pass 0 is drawn.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_32_0_colorbalance final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
