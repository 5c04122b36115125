#pragma once
// Screen blend of the top layer over the bottom layer: one pass of its shader over the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_22_0_blendScreen final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets "_InputTexTop", "_InputTexBottom" and "_Opacity" through the setup operations.
    void SetupParams(const TexturePtr& top, const TexturePtr& bottom, double opacity);
};

}  // namespace ET
