/*
 * Overlay blend of two layers, its one number labelled as strength.
 */
#include "effects/library/cat2_blend/2_30_blendOverlay/ETEffect_2_30_0_blendOverlay.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_30_0_blendOverlay, "<2_30_0>[叠加]", 20211021, ShapeA("程度(0～1)", false), false);

}  // namespace ET
