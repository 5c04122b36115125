#pragma once
// Chromatic aberration of 3_17_0 with a typed setup for parents.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_17_1_aeChromaticAberration final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // What a parent sets: the input (through SetupUrlInputValue, name ""), then the red, green and
    // blue shifts, in that order.
    void SetupParams(const TexturePtr& _InputTex, double _IntensityRed, double _IntensityGreen, double _IntensityBlue);
};

}  // namespace ET
