#pragma once
// The exposures: 3_22_0 in stops, rgb x 2^_Intensity, alpha kept; 3_22_1 the gamma exposure of the
// colour, pow(max(rgb x 2^_Intensity + _Offset, 0), 1 / _GammaCorrection), alpha kept; 3_22_2 the
// gamma exposure on colour and alpha alike (the 3_22_1 shader with ORVIK_EXPOSURE_ALPHA).
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_3_22_0_exposure, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_22_1_exposure, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_22_2_exposure, ETEffect);

}  // namespace ET
