/*
 * Hard light blend of two layers, its one number labelled as strength.
 */
#include "effects/library/cat2_blend/2_32_blendHardlight/ETEffect_2_32_0_blendHardlight.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_32_0_blendHardlight, "<2_32_0>[强光]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
