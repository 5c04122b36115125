#pragma once
// Channel remap in HSV: each output channel ("_Channel_H", "_Channel_S", "_Channel_V", "_Channel_A") takes
// "H", "S", "V" (HSV of the input), "A" or the constants "0" and "1"; the result is turned back to RGB.
// At the defaults every channel maps to itself and the input is copied exactly.
// Declarative: the values go into the material and pass 0 is drawn.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_36_0_channelRemapHSV final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
