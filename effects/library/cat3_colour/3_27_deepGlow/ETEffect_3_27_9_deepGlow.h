#pragma once
// Deep glow on four output-sized working textures (the render of 3_27_4); its shader blurs each pass with 3 linear-filtered reads.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

class ETEffect_3_27_9_deepGlow final : public ETDeepGlowStepChainBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
