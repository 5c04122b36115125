#pragma once
// ETEffect_6_11_0_MXDenoise: an edge-keeping denoise of "_InputTex" in one pass (the base
// DoBlit): "_Iterations" samples on a spiral within "_Radius" pixels, each weighted by its
// colour's closeness to the pixel's, averaged and mixed with the pixel by "_Opacity".
// The tolerance follows the pixel's own luminance, so a black pixel (tolerance 0) keeps its value: only neighbours equal to it count.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_11_0_MXDenoise final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // In this order: "_InputTex" (SetupUrlInputValue, empty name), "_Iterations", "_Radius",
    // "_Opacity". The caller then calls DoBlit.
    void SetupParams(const TexturePtr& input, double _Radius, std::int32_t _Iterations, double _Opacity);
};

}  // namespace ET
