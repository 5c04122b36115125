/*
 * Defines the linear burn blend with the same ShapeA arguments as darken and colour burn.
 */
#include "effects/library/cat2_blend/2_14_blendLinearburn/ETEffect_2_14_0_blendLinearburn.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_14_0_blendLinearburn, "<2_14_0>[线性加深]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
