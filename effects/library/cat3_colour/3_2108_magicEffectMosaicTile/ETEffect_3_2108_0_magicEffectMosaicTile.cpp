/*
 * Supplies the tile effect's description, version and schema, and registers the class. Its mode
 * list is also used by the bead look 3_2105_0, so edits to it reach both.
 */
#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETEffect_3_2108_0_magicEffectMosaicTile.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

std::string ETEffect_3_2108_0_magicEffectMosaicTile::GetEffectDescription() { return "<3_2108_0>[R505][马赛克-mosaic_tile]"; }
std::int32_t ETEffect_3_2108_0_magicEffectMosaicTile::GetVersion() { return 20220501; }

// Passes the function, not a finished style, so the builder can make a separate list for each mode
// row.
ETEffectParamList ETEffect_3_2108_0_magicEffectMosaicTile::GetParameters() { return mosaic::BeadParameters("0", &CreateModeSytle); }

std::shared_ptr<ETEffectParamStyle> ETEffect_3_2108_0_magicEffectMosaicTile::CreateModeSytle() { return CreateListStyle(mosaic::TileModeItems()); }

ET_REGISTER_EFFECT(ETEffect_3_2108_0_magicEffectMosaicTile);

}  // namespace ET
