#pragma once
// Deep glow on four output-sized working textures (the render of 3_27_4); its shader blurs each pass with 5 reads instead of 7.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

class ETEffect_3_27_8_deepGlow final : public ETDeepGlowStepChainBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
