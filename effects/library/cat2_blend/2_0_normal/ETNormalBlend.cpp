/*
 * Defines both normal blends with the same ShapeA label; the flag is true just for 2_0_1.
 */
#include "effects/library/cat2_blend/2_0_normal/ETNormalBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_0_0_normal, "<2_0_0>[正常]", 20211021, ShapeA("上层程度(0～1)", false), false);
ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_0_1_normal, "<2_0_1>[正常, 带Alpha混合]", 20211021, ShapeA("上层程度(0～1)", true), false);

}  // namespace ET
