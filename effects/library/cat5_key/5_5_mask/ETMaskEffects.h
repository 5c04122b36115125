#pragma once
// The mask 5_5_0 ("蒙版") and the two-level mask 5_5_1 ("二值蒙版"): "_InputTexTop" cut by the mask
// value of "_InputTexBottom" at the amount "_Opacity"; pass 0 of the own shader over the whole
// output, as the base draws.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_5_0_mask, ETEffect);
ET_EFFECT_VARIANT(ETEffect_5_5_1_mask, ETEffect);

}  // namespace ET
