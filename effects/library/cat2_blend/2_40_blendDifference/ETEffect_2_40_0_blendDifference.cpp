/*
 * Difference blend of two layers, its one number labelled as opacity.
 */
#include "effects/library/cat2_blend/2_40_blendDifference/ETEffect_2_40_0_blendDifference.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_40_0_blendDifference, "<2_40_0>[差值]", 20211021, ShapeA("不透明度(0～1)", false), false);

}  // namespace ET
