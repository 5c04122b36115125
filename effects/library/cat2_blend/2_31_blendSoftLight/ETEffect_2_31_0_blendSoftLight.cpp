/*
 * Soft light blend of two layers, its one number labelled as strength.
 */
#include "effects/library/cat2_blend/2_31_blendSoftLight/ETEffect_2_31_0_blendSoftLight.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_31_0_blendSoftLight, "<2_31_0>[柔光]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
