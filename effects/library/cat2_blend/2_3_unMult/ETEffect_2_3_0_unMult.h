#pragma once
// Unmultiply: darkness of the input becomes transparency; one pass of its shader over the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_3_0_unMult final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets "_InputTex" through the texture setup operation.
    void SetupParams(const TexturePtr& input);
};

}  // namespace ET
