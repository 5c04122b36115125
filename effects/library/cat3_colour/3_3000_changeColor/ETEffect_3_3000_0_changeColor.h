#pragma once
// ETEffect_3_3000_0_changeColor: paints the fully transparent pixels of the layer (alpha exactly 0)
// with "_Color" and leaves every other pixel as it is, in one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_3000_0_changeColor final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
