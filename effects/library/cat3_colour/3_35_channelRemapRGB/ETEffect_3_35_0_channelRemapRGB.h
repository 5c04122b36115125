#pragma once
// Channel remap in RGB: each output channel ("_Channel_R", "_Channel_G", "_Channel_B", "_Channel_A") takes
// "R", "G", "B", "A", the luma "Y" (Rec. 601) or the constants "0" and "1".
// At the defaults every channel maps to itself and the input is copied exactly.
// Declarative: the values go into the material and pass 0 is drawn.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_35_0_channelRemapRGB final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
