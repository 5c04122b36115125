/*
 * Subtract blend of two layers, its one number labelled as opacity.
 */
#include "effects/library/cat2_blend/2_43_blendSubtract/ETEffect_2_43_0_blendSubtract.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_43_0_blendSubtract, "<2_43_0>[减去]", 20211021, ShapeA("不透明度(0～1)", false), false);

}  // namespace ET
