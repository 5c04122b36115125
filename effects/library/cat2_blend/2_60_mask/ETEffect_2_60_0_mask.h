#pragma once
// Mask: the bottom (the content) keeps its colour and takes the alpha of the top (the mask
// shape), mixed by "_Opacity"; one pass of its shader over the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_60_0_mask final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets "_InputTexTop" (the mask shape), "_InputTexBottom" (the content to mask) and
    // "_Opacity" through the setup operations.
    void SetupParams(const TexturePtr& top, const TexturePtr& bottom, double opacity);
};

}  // namespace ET
