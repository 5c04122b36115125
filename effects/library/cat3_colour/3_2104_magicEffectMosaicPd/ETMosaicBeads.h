#pragma once
// The bead cells: cut the picture of _ImageSize into cells of _BlurSize pixels and lay the two
// style pictures over every cell. 3_2104_1 and 3_2104_2 (one shader, that of 3_2104_1) copy below
// a cell size of 0.001 and draw the bead pair (16, 2) by pass 1.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

using ETMosaicBeadsLater = ETMosaicLaterDraw<ETEffect, mosaic::CellSize::BlurSize, 16, 2>;

ET_EFFECT_VARIANT(ETEffect_3_2104_0_magicEffectMosaicPd, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_2104_1_magicEffectMosaicPd, ETMosaicBeadsLater);
ET_EFFECT_VARIANT(ETEffect_3_2104_2_magicEffectMosaicPd, ETMosaicBeadsLater);

}  // namespace ET
