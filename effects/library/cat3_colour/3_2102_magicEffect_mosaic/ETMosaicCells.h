#pragma once
// The mosaic cells: cut the input into square cells of _Size pixels and lay the two style pictures
// over every cell. 3_2102_1 and 3_2102_2 (one shader, that of 3_2102_1) copy below a cell size of
// 0.001 and draw the brick pair (16, 15) by pass 1.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

using ETMosaicCellsLater = ETMosaicLaterDraw<ETEffect, mosaic::CellSize::Size, 16, 15>;

ET_EFFECT_VARIANT(ETEffect_3_2102_0_magicEffect_mosaic, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_2102_1_magicEffect_mosaic, ETMosaicCellsLater);
ET_EFFECT_VARIANT(ETEffect_3_2102_2_magicEffect_mosaic, ETMosaicCellsLater);

}  // namespace ET
