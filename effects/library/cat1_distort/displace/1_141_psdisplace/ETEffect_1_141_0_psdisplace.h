#pragma once
// ETEffect_1_141_0_psdisplace: The picture _InputTexTransform moved by the map _InputTex at the strength _Intensity
// (one pass).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_141_0_psdisplace final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
