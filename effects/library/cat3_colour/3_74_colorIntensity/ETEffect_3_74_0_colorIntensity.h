#pragma once
// ETEffect_3_74_0_colorIntensity: the colour times "_Intensity", faded at soft edges by
// "_SmoothIntensity" (pass 0 of its shader). No code beyond the schema; "_SmoothIntensity" is no
// schema key: parents set it by name (the shader starts it at 0).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_74_0_colorIntensity final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
