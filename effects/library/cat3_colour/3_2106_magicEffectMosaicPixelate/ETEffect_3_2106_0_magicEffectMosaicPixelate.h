#pragma once
// Pixelates: every cell of _BlurSize pixels takes the colour of the pixel at its centre.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2106_0_magicEffectMosaicPixelate final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
