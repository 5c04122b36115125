#pragma once
// The brightness-contrast-saturation family. 3_2_0 has a class of its own (it derives an extra
// contrast factor from a curve); 3_2_1 is the same pass with other slider ranges and no code of
// its own: it draws the 3_2_0 shader and never sets "_Modulus", which keeps its shader default 0.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_3_2_1_brightandContrast, ETEffect);

}  // namespace ET
