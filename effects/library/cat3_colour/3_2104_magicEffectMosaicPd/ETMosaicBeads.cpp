/*
 * Defines the three bead variants by macro, all from one schema builder. Their drawing differs
 * through the base class that the header gives each of them.
 */
#include "effects/library/cat3_colour/3_2104_magicEffectMosaicPd/ETMosaicBeads.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2104_0_magicEffectMosaicPd, "<3_2104_0>[R505][马赛克-mosaic_pd]", 20220501, mosaic::BeadParameters("1"));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2104_1_magicEffectMosaicPd, "<3_2104_1>[R505][马赛克-mosaic_pd]", 20220501, mosaic::BeadParameters("1"));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2104_2_magicEffectMosaicPd, "<3_2104_2>[R505][马赛克-mosaic_pd]", 20231023, mosaic::BeadParameters("1"));
// Plain text naming another class's shader, so renaming that class does not change it.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_2104_2_magicEffectMosaicPd, "ETEffect_3_2104_1_magicEffectMosaicPd");

}  // namespace ET
