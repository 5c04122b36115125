#pragma once
// "_InputTex" over the solid colour "_Color", flipped vertically when "_FlipVertical" is 1;
// one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_5_0_blendAlphaOverlay final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
