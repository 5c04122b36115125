/*
 * Defines the lighten blend, labelling its amount 不透明度 as multiply does, where darken uses 程度.
 */
#include "effects/library/cat2_blend/2_21_blendLighten/ETEffect_2_21_0_blendLighten.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_21_0_blendLighten, "<2_21_0>[变亮]", 20211021, ShapeA("不透明度(0～1)", false), false);

}  // namespace ET
