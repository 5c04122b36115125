#pragma once
// Colour temperature: the colour lookup child graded by the lookup image "ETEffect_3_2007_0_colorTemperature" in the direction
// and at the strength of _Intensity (-1 .. 1).
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/ETLookupAdjustmentBase.h"

namespace ET {

class ETEffect_3_2007_0_colorTemperature final : public ETLookupAdjustmentBase {
public:
    ETEffect_3_2007_0_colorTemperature() : ETLookupAdjustmentBase("ETEffect_3_2007_0_colorTemperature") {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
