#pragma once
// Contrast: the colour spread about mid grey by _IntensityTransformation, which the setter makes
// from _Intensity (0.45 v + 1 for v > 0, 0.27 v + 1 otherwise).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2003_0_contrast final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Intensity v writes _IntensityTransformation = k v + 1 (k = 0.45f for v > 0, else 0.27f,
    // single-precision factors) and not _Intensity itself; other keys go to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
};

}  // namespace ET
