/*
 * Mask driven by luminance, taking the same ShapeM schema as the plain mask.
 */
#include "effects/library/cat2_blend/2_62_luminanceMask/ETEffect_2_62_0_luminanceMask.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_62_0_luminanceMask, "<2_62_0>[Mask亮度遮罩]", 20221222, ShapeM(), false);

}  // namespace ET
