/*
 * Exclusion blend of two layers, its one number labelled as opacity.
 */
#include "effects/library/cat2_blend/2_42_blendExclusion/ETEffect_2_42_0_blendExclusion.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_42_0_blendExclusion, "<2_42_0>[排除]", 20211021, ShapeA("不透明度(0～1)", false), false);

}  // namespace ET
