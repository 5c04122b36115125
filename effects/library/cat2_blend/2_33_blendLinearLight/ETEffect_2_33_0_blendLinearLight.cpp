/*
 * Linear light blend of two layers, its one number labelled as opacity.
 */
#include "effects/library/cat2_blend/2_33_blendLinearLight/ETEffect_2_33_0_blendLinearLight.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_33_0_blendLinearLight, "<2_33_0>[线性光]", 20211021, ShapeA("不透明度(0～1)", false), false);

}  // namespace ET
