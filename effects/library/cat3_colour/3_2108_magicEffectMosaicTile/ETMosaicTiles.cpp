/*
 * Defines both mosaic tile keys from one shared schema; the mode-list factory is passed as a
 * function, so each of the two mode rows can get its own style object.
 */
#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETMosaicTiles.h"

namespace ET {

std::shared_ptr<ETEffectParamStyle> ETMosaicTileModes::CreateModeSytle() { return mosaic::TileModeStyle(); }

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2108_0_magicEffectMosaicTile, "<3_2108_0>[R505][马赛克-mosaic_tile]", 20220501,
                         mosaic::BeadParameters("0", &CreateModeSytle));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2108_1_magicEffectMosaicTile, "<3_2108_0>[R505][马赛克-mosaic_tile]", 20220501,
                         mosaic::BeadParameters("0", &CreateModeSytle));

}  // namespace ET
