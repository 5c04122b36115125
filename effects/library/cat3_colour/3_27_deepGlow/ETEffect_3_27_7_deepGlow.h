#pragma once
// Deep glow with its chain at 0.67 of the picture's size (the render of 3_27_5); its shader takes the glow source over each working pixel's footprint.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

class ETEffect_3_27_7_deepGlow final : public ETDeepGlowReducedBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
