/*
 * Defines the three pixelations by macro from one schema builder and one version number. They
 * differ in their descriptions, in the base class set by the header and in the shader lines at the
 * end.
 */
#include "effects/library/cat3_colour/3_2106_magicEffectMosaicPixelate/ETMosaicPixelate.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2106_0_magicEffectMosaicPixelate, "<3_2106_0>[R505][马赛克MosaicPixelate]", 20220501,
                         mosaic::PixelateParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2106_1_magicEffectMosaicPixelate, "<3_2106_1>[R505][马赛克MosaicPixelate]", 20220501,
                         mosaic::PixelateParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2106_2_magicEffectMosaicPixelate, "<3_2106_2>[R505][马赛克MosaicPixelate][仅用于十字绣特效]",
                         20220501, mosaic::PixelateParameters());
// The string must match the shader's name exactly; 3_2106_0 needs no such line, as the name is its
// own.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_2106_1_magicEffectMosaicPixelate, "ETEffect_3_2106_0_magicEffectMosaicPixelate");
ET_EFFECT_SHADER_VARIANT(ETEffect_3_2106_2_magicEffectMosaicPixelate, "ETEffect_3_2106_0_magicEffectMosaicPixelate");

}  // namespace ET
