/*
 * Linear dodge (add) blend of two layers, its one number labelled as strength.
 */
#include "effects/library/cat2_blend/2_25_blendLinearDodge/ETEffect_2_25_0_blendLinearDodge.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_25_0_blendLinearDodge, "<2_25_0>[线性减淡&添加]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
