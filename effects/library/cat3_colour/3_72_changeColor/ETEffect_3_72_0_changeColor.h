#pragma once
// ETEffect_3_72_0_changeColor: Replaces the colours within "_Limit" of "_ColorFrom" by "_ColorTo"; pass 0.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_72_0_changeColor final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
