#pragma once
// The inverted mask 5_6_0 ("反转蒙版"): "_InputTexTop" cut by the inverted mask value of
// "_InputTexBottom" at the amount "_Opacity"; pass 0 of the own shader over the whole output, as
// the base draws.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_6_0_reverseMask, ETEffect);

}  // namespace ET
