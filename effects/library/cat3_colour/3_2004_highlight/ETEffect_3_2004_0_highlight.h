#pragma once
// Highlights: the colour lookup child graded by the lookup image "ETEffect_3_2004_0_highlight" in the direction
// and at the strength of _Intensity (-1 .. 1).
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/ETLookupAdjustmentBase.h"

namespace ET {

class ETEffect_3_2004_0_highlight final : public ETLookupAdjustmentBase {
public:
    ETEffect_3_2004_0_highlight() : ETLookupAdjustmentBase("ETEffect_3_2004_0_highlight") {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
