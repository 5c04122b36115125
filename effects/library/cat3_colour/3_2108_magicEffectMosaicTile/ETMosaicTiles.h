#pragma once
// The mosaic tiles: lay the two style pictures over the input as tiles of _BlurSize pixels at the
// amount _ExternalTexOpacity. 3_2108_1 copies below a cell size of 0.001 and draws the
// cross-stitch pair (2, 0) by pass 1.
#include <memory>

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat3_colour/ETMosaicShared.h"

namespace ET {

class ETMosaicTileModes : public ETEffect {
public:
    using ETEffect::ETEffect;
    // The 25 tile blend modes (title, value) as a new List style on every call.
    static std::shared_ptr<ETEffectParamStyle> CreateModeSytle();
};

using ETMosaicTilesLater = ETMosaicLaterDraw<ETMosaicTileModes, mosaic::CellSize::BlurSize, 2, 0>;

ET_EFFECT_VARIANT(ETEffect_3_2108_0_magicEffectMosaicTile, ETMosaicTileModes);
ET_EFFECT_VARIANT(ETEffect_3_2108_1_magicEffectMosaicTile, ETMosaicTilesLater);

}  // namespace ET
