#pragma once
// Selective colour: for each of nine colour ranges (cyan, red, green, blue, yellow, magenta,
// black, grey, white) the cyan, magenta, yellow and black amounts (-1..1) that change the inks of
// the pixels in that range, absolutely or relatively to the ink there ("_Relative" 0..1).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2208_0_ZR_Adjust_colorSelect final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
