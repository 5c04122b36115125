#pragma once
// ETEffect_3_82_0_colorBalance: Colour balance: red, green and blue shifts (-100..100) for the shadows (set 1), midtones (2)
// and highlights (3), keeping the lightness when "_Type" is 1; pass 0.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_82_0_colorBalance final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
