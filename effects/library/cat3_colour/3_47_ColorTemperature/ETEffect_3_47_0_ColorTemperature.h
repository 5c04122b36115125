#pragma once
// ETEffect_3_47_0_ColorTemperature: white balance, the picture tinted by the light colour of the
// temperature "_ColorTemperature" (slider 1..40, stored in kelvin) relative to 6500 K, by "_Strength".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_47_0_ColorTemperature final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Stores "_ColorTemperature" as value x 1000 (kelvin); every other value unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Binds "_InputTex" (empty name), then sets "_Strength" and "_ColorTemperature" through this
    // effect's SetupDoubleValue, so the temperature is converted as a host's value is.
    void SetupParams(const TexturePtr& _InputTex, double _Strength, double _colorTemperature);
};

}  // namespace ET
