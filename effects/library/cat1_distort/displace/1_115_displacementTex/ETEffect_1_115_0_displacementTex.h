#pragma once
// ETEffect_1_115_0_displacementTex: The picture lit by the relief of the texture _InputTexTransform from the angle
// _Rotation with the contrast _Height (one pass).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_115_0_displacementTex final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
