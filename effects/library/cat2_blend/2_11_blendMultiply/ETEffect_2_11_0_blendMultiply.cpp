/*
 * Defines the multiply blend; blendMultiply_test.cpp repeats its label and version, so change them
 * together.
 */
#include "effects/library/cat2_blend/2_11_blendMultiply/ETEffect_2_11_0_blendMultiply.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_11_0_blendMultiply, "<2_11_0>[正片叠底]", 20211021, ShapeA("不透明度(0～1)", false), false);

}  // namespace ET
