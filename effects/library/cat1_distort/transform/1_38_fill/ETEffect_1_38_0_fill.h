#pragma once
// ETEffect_1_38_0_fill: keeps the rectangle "_Rect" of the picture and fills the rest with
// "_Color"; one pass of its shader, nothing overridden.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_38_0_fill final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
