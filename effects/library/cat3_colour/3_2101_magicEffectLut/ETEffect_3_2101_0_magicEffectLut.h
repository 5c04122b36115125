#pragma once
// Grades the input through the 64-level lookup texture _InputTexLut at the strength _LutControlParam.w.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2101_0_magicEffectLut final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
