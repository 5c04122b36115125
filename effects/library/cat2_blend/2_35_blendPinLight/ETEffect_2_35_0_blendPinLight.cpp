/*
 * Pin light blend of two layers, its one number labelled as opacity.
 */
#include "effects/library/cat2_blend/2_35_blendPinLight/ETEffect_2_35_0_blendPinLight.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_35_0_blendPinLight, "<2_35_0>[点光]", 20211021, ShapeA("不透明度(0～1)", false), false);

}  // namespace ET
