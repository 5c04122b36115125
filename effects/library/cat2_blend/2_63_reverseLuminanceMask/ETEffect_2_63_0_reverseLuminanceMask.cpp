/*
 * Inverted luminance mask, taking the same ShapeM schema as the other mask effects.
 */
#include "effects/library/cat2_blend/2_63_reverseLuminanceMask/ETEffect_2_63_0_reverseLuminanceMask.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_63_0_reverseLuminanceMask, "<2_63_0>[Mask反转亮度遮罩]", 20221222, ShapeM(), false);

}  // namespace ET
