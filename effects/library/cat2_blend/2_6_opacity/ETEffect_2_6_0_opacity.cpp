/*
 * Applies an opacity to one input texture, with no second layer.
 */
#include "effects/library/cat2_blend/2_6_opacity/ETEffect_2_6_0_opacity.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_6_0_opacity, "<2_6_0>[不透明度]", 20211021, OpacitySchema(), true);

}  // namespace ET
