#pragma once
// Prism: the image dispersed into a spectrum around its centre, "_Limit" the spread and "_Angle"
// the number of spectral slices.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_37_0_prism final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
