#pragma once
// Tint: the luma mapped between _ColorBlack and _ColorWhite with contrast, brightness and strength.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_14_0_hue final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // What a parent sets, in this order: the input (through SetupUrlInputValue, name ""), the two
    // colours and the three numbers.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _ColorBlack, const orvik::Color& _ColorWhite,
                     double _Contrast, double _Brightness, double _Intensity);
};

}  // namespace ET
