#pragma once
// The halftone dots: 5_12_0, round dots whose radius grows linearly with the darkness of their
// cell, and 5_12_1, dots whose area (not radius) follows the darkness so the mean grey is kept
// (the halftone glow of category 9 draws it as a child). The screen itself: ETHalftoneScreen.h.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat5_key/ETHalftoneScreen.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_12_0_halftoneDots, ETHalftoneScreenEffect);
ET_EFFECT_VARIANT(ETEffect_5_12_1_halftoneDots, ETHalftoneScreenEffect);

}  // namespace ET
