#pragma once
// ETEffect_1_4_0_offset: shifts the picture's content by "_PositionX" / "_PositionY" (fractions of
// the picture, y downward), wrapping around its edges, the wrap seams softened by "_Feather"; one
// pass of its shader, nothing overridden.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_4_0_offset final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
