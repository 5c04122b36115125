/*
 * Defines both lookup effects from macros; they differ in key, description and parameter list, and
 * share the version number 20220501.
 */
#include "effects/library/cat3_colour/3_2101_magicEffectLut/ETMosaicLut.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2101_0_magicEffectLut, "<3_2101_0>[R505][马赛克lut]", 20220501, mosaic::LutParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2101_1_magicEffectLut, "<3_2101_1>[R505][马赛克lut][参数写死了]", 20220501,
                         mosaic::FixedLutParameters());

}  // namespace ET
