#pragma once
// Alpha overlay of the top over the bottom with separate top and bottom strengths; one pass of
// its shader over the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_2_0_blendAlphaOverlay final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets "_InputTexTop", "_InputTexBottom", "_Opacity" and "_OpacityBottom" through the
    // setup operations.
    void SetupParams(const TexturePtr& top, const TexturePtr& bottom, double opacity, double opacityBottom);
};

}  // namespace ET
