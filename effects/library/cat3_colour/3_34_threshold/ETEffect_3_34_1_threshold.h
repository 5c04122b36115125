#pragma once
// ETEffect_3_34_1_threshold: the glow threshold by the ramp: what lies above "_Threshold" fades in from it, coloured by
// "_GlowColors" (pass 0 of its shader; formulas in lib/glow.glsl). No code beyond the schema.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_34_1_threshold final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
