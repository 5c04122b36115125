/*
 * Defines the colour burn blend; its label and version must match the entry in
 * blendColorburn_test.cpp.
 */
#include "effects/library/cat2_blend/2_13_blendColorburn/ETEffect_2_13_0_blendColorburn.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_13_0_blendColorburn, "<2_13_0>[颜色加深]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
