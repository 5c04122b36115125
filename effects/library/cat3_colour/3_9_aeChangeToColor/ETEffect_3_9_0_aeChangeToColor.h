#pragma once
// ETEffect_3_9_0_aeChangeToColor: Turns the hues within "_Hue" (softness "_Level") of "_ColorFrom" towards "_ColorTo",
// mixed by "_Opacity"; pass 0.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_9_0_aeChangeToColor final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
