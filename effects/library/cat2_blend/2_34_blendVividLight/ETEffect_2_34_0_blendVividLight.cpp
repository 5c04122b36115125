/*
 * Vivid light blend of two layers, its one number labelled as strength.
 */
#include "effects/library/cat2_blend/2_34_blendVividLight/ETEffect_2_34_0_blendVividLight.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_34_0_blendVividLight, "<2_34_0>[亮光]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
