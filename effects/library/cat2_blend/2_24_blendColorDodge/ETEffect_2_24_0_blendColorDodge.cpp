/*
 * Colour dodge blend of two layers, its one number labelled as strength.
 */
#include "effects/library/cat2_blend/2_24_blendColorDodge/ETEffect_2_24_0_blendColorDodge.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_24_0_blendColorDodge, "<2_24_0>[颜色减淡]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
