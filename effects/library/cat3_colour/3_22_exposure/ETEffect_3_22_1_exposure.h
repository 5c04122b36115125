#pragma once
// ETEffect_3_22_1_exposure: gamma exposure of the colour,
// pow(max(rgb x 2^_Intensity + _Offset, 0), 1 / _GammaCorrection); alpha kept.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_22_1_exposure final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
