#pragma once
// ETEffect_1_122_0_transformBlur: the picture under a layer transform (rotation, scale,
// position, skew about an anchor), blurred along the change of that transform as far as the
// shutter angle reaches, with an optional mirrored fill of the uncovered area; one pass of its
// shader, nothing overridden.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_122_0_transformBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
