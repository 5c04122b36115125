#pragma once
// Duotone as 3_13_0 with the two colours given as hue (degrees) and saturation; the balance becomes
// "_Balance1" and "_Balance2" when it is set.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_13_1_aeDuotone final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Balance" b is not stored: b = 0 sets _Balance1 0.01 and _Balance2 1; up to 0.5, _Balance1 2b and
    // _Balance2 1; above 0.5 up to 1, _Balance2 18b - 8 only; outside 0..1 nothing. Other keys: base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
};

}  // namespace ET
