#pragma once
// ETEffect_1_4_1_offset: the offset of 1_4_0 with the shift given as one vector (x and y of
// "_Position"); one pass of its shader, nothing overridden.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_4_1_offset final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
