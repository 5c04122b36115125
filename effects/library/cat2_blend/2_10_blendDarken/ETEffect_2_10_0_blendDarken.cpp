/*
 * Defines the darken blend as a single macro call with a ShapeA schema, flag false.
 */
#include "effects/library/cat2_blend/2_10_blendDarken/ETEffect_2_10_0_blendDarken.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_10_0_blendDarken, "<2_10_0>[变暗]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
