#pragma once
// Shadows: the colour lookup child graded by the lookup image "ETEffect_3_2005_0_shadow" in the direction
// and at the strength of _Intensity (-1 .. 1).
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/ETLookupAdjustmentBase.h"

namespace ET {

class ETEffect_3_2005_0_shadow final : public ETLookupAdjustmentBase {
public:
    ETEffect_3_2005_0_shadow() : ETLookupAdjustmentBase("ETEffect_3_2005_0_shadow") {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
