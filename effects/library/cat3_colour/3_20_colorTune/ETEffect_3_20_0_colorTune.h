#pragma once
// ETEffect_3_20_0_colorTune: shadows, midtones, highlights and an offset applied to the channels
// that _Channel selects (bits 1 red, 2 green, 4 blue; 8 the luma); the formula is in its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_20_0_colorTune final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
