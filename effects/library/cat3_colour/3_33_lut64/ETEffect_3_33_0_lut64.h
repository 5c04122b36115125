#pragma once
// Colour lookup through a 64-level table stored as a 512 x 512 image of 8 x 8 tiles (the layout of
// the bundled identity resources/CubeFile/lut64_org.png), mixed with the input by "_Intensity".
// Declarative: the values go into the material and pass 0 is drawn.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_33_0_lut64 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
