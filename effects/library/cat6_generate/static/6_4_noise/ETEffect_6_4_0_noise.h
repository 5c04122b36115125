#pragma once
// ETEffect_6_4_0_noise: noisify "_InputTex" in one pass (the base DoBlit): every channel moves
// towards a random value of its own by "_Noise" (0 leaves the picture, 1 is pure noise). Alpha
// is kept.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_4_0_noise final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
