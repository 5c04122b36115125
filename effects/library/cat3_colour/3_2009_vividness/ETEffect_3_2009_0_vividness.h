#pragma once
// Vividness: raises or lowers the saturation of the weaker colours more than of the strong ones.
// The strength reaches the shader as _IntensityTransformation.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2009_0_vividness final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Intensity v writes only _IntensityTransformation: 0.9 v for v > 0, else v. Other keys as usual.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
};

}  // namespace ET
