#pragma once
// ETEffect_4_6_8_dualKawaseBlur: 4_6_5 whose colour passes weight the colour by alpha while
// convolving (transparent pixels add no colour), with a steeper strength curve above 100 (the
// 50..100 row continues). Same schema, setters, R8 path and failures as 4_6_5.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawaseIntensityBlur.h"

namespace ET {

class ETEffect_4_6_8_dualKawaseBlur final : public ETDualKawaseIntensityBlur {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Mode 0: v <= 50: (4, 0.0008 v^2, 1); above: (5, 0.00023 v^2 + 0.25, 1). _Mode not 0 maps
    // as 4_6_5 does (GetIterIntensityAndDownsample).
    static DualKawaseStrength GetIterAndIntensity(double v);

protected:
    DualKawaseStrength MapIntensity(double v, std::int32_t mode) const override;
};

}  // namespace ET
