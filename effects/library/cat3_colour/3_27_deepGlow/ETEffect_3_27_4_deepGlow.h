#pragma once
// Deep glow whose chain needs four working textures: each step's first blur pass draws into the
// output, which the composition overwrites at the end.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

class ETEffect_3_27_4_deepGlow final : public ETDeepGlowStepChainBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
