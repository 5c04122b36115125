/*
 * Inverted mask, taking the same ShapeM schema as the plain mask.
 */
#include "effects/library/cat2_blend/2_61_reverseMask/ETEffect_2_61_0_reverseMask.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_61_0_reverseMask, "<2_61_0>[反转蒙版]", 20211021, ShapeM(), false);

}  // namespace ET
