#pragma once
// The halftone lines 5_13_0: parallel lines whose width grows with the darkness. The screen
// itself: ETHalftoneScreen.h.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat5_key/ETHalftoneScreen.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_13_0_halftoneLines, ETHalftoneScreenEffect);

}  // namespace ET
