#pragma once
// ETEffect_3_22_2_exposure: the gamma exposure of 3_22_1 on colour and alpha alike.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_22_2_exposure final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
