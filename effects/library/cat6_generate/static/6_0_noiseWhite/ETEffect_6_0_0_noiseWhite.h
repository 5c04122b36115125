#pragma once
// ETEffect_6_0_0_noiseWhite: static white noise over "_InputTex" in one pass (the base DoBlit):
// every pixel gets (n - 0.5) x "_Intensity" added to its colour, n a hash of its position, one
// for all channels ("_Type" 0) or one per channel ("_Type" 1, coloured). Alpha is kept.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_0_0_noiseWhite final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
