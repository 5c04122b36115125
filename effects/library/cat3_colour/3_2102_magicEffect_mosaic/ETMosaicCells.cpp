/*
 * Defines the three cell effects, which share one parameter list; the third has a later version
 * number, 20231023.
 */
#include "effects/library/cat3_colour/3_2102_magicEffect_mosaic/ETMosaicCells.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2102_0_magicEffect_mosaic, "<3_2102_0>[R505][马赛克-mosaic]", 20220501, mosaic::CellParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2102_1_magicEffect_mosaic, "<3_2102_1>[R505][马赛克-mosaic]", 20220501, mosaic::CellParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_2102_2_magicEffect_mosaic, "<3_2102_2>[R505][马赛克-mosaic]", 20231023, mosaic::CellParameters());
// The shader is looked up by this class name string, so it has to follow any renaming of that
// shader.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_2102_2_magicEffect_mosaic, "ETEffect_3_2102_1_magicEffect_mosaic");

}  // namespace ET
