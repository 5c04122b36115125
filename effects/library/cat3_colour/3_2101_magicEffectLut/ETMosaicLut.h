#pragma once
// The mosaic lookups: 3_2101_0 grades the input through the 64-level lookup texture _InputTexLut
// at the strength _LutControlParam.w; 3_2101_1 through the standard 64-level lookup layout, only
// the control vector being a parameter. Each has its own shader.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_3_2101_0_magicEffectLut, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_2101_1_magicEffectLut, ETEffect);

}  // namespace ET
