/*
 * Hard mix blend of two layers, its one number labelled as opacity.
 */
#include "effects/library/cat2_blend/2_36_blendHardMix/ETEffect_2_36_0_blendHardMix.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_36_0_blendHardMix, "<2_36_0>[实色混合]", 20211021, ShapeA("不透明度(0～1)", false), false);

}  // namespace ET
