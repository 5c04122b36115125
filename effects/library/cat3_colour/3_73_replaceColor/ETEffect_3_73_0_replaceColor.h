#pragma once
// ETEffect_3_73_0_replaceColor: Replaces the colours near "_ColorFrom" by "_ColorTo" with threshold, feather and opacity,
// keeping the luminance when "_Mode" is 1; pass 0.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_73_0_replaceColor final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
