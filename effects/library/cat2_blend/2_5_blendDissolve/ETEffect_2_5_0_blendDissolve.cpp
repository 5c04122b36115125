/*
 * Dissolve blend: top alpha times strength sets the share of top pixels.
 */
#include "effects/library/cat2_blend/2_5_blendDissolve/ETEffect_2_5_0_blendDissolve.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_5_0_blendDissolve, "<2_5_0>[溶解]", 20231127, ShapeA("程度(0～1)", true), false);

}  // namespace ET
