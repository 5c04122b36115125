#pragma once
// Deep glow with its chain at 0.67 of the picture's size, every value read back from the material
// (21 keys, no alpha treatment or opacity).
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

class ETEffect_3_27_5_deepGlow final : public ETDeepGlowReducedBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
