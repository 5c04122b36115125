#pragma once
// ETEffect_3_22_0_exposure: exposure in stops, rgb x 2^_Intensity; alpha kept.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_22_0_exposure final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
