#pragma once
// The pixelations: every cell of _BlurSize pixels takes the colour of the pixel at its centre (one
// shader, that of 3_2106_0). 3_2106_1 and 3_2106_2 (the one for the cross stitch) copy below a cell
// size of 0.001.
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

using ETMosaicPixelateLater = ETMosaicLaterDraw<ETEffect, mosaic::CellSize::BlurSize, -1, -1>;

ET_EFFECT_VARIANT(ETEffect_3_2106_0_magicEffectMosaicPixelate, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_2106_1_magicEffectMosaicPixelate, ETMosaicPixelateLater);
ET_EFFECT_VARIANT(ETEffect_3_2106_2_magicEffectMosaicPixelate, ETMosaicPixelateLater);

}  // namespace ET
