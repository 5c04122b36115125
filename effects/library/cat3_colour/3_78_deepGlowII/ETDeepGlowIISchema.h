#pragma once
// The schema the two glow II versions share; they differ only in the end of the "_BlurSize"
// slider (60 for 3_78_0, 400 for 3_78_1).
#include "effects/framework/core/ETEffect.h"

namespace ET::deep_glow_ii {

ETEffectParamList Parameters(double blurSizeMax);

}  // namespace ET::deep_glow_ii
