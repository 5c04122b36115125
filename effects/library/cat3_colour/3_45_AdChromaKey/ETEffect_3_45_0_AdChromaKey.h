#pragma once
// ETEffect_3_45_0_AdChromaKey: a colour key of four slots ("_ModeR", "_ModeG", "_ModeB", "_ModeA"
// with "_Color1" to "_Color4"), each removing, keeping or ignoring the pixels near its colour; the
// base pass 0 draws it, "_ColorMask" 1 shows the matte.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_45_0_AdChromaKey final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
