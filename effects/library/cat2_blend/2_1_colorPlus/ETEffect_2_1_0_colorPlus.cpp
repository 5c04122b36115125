/*
 * Defines colour plus with its own schema, whose _Opacity is an Int defaulting to 1.
 */
#include "effects/library/cat2_blend/2_1_colorPlus/ETEffect_2_1_0_colorPlus.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_1_0_colorPlus, "<2_1_0>[颜色加成]", 20211021, ColorPlusSchema(), false);

}  // namespace ET
