#pragma once
// ETEffect_4_6_5_dualKawaseBlur: the intensity-driven dual Kawase blur (ETDualKawaseIntensityBlur)
// with the strength curve matched to 4_0_3.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawaseIntensityBlur.h"

namespace ET {

class ETEffect_4_6_5_dualKawaseBlur final : public ETDualKawaseIntensityBlur {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Mode 0: v <= 50: (4, 0.0008 v^2, 1); v <= 100: (5, 0.00023 v^2 + 0.25, 1); above:
    // (5, 0.00006 v^2 + 1.95, 1).
    static DualKawaseStrength GetIterAndIntensity(double v);

protected:
    DualKawaseStrength MapIntensity(double v, std::int32_t mode) const override;
};

}  // namespace ET
