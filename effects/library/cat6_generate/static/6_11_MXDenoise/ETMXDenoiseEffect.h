#pragma once
// The edge-keeping denoise (6_11_*): "_InputTex" in one pass (the base DoBlit): "_Iterations"
// samples on a spiral within "_Radius" pixels, each weighted by its colour's closeness to the
// pixel's, averaged and mixed with the pixel by "_Opacity". The tolerance follows the pixel's own
// luminance: in 6_11_0 from 0 up, so a black pixel (tolerance 0) keeps its value (only neighbours
// equal to it count); 6_11_1 floors the luminance at 0.5 (its shader is 6_11_0's with
// ORVIK_DENOISE_LUMA_FLOOR 0.5).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

class ETMXDenoiseEffect : public ETEffect {
public:
    // In this order: "_InputTex" (SetupUrlInputValue, empty name), "_Iterations", "_Radius",
    // "_Opacity". The caller then calls DoBlit.
    void SetupParams(const TexturePtr& input, double _Radius, std::int32_t _Iterations, double _Opacity);

    // The schema of every key of the family.
    static ETEffectParamList DenoiseParameters();
};

ET_EFFECT_VARIANT(ETEffect_6_11_0_MXDenoise, ETMXDenoiseEffect);
ET_EFFECT_VARIANT(ETEffect_6_11_1_MXDenoise, ETMXDenoiseEffect);

}  // namespace ET
