/*
 * Defines two add blends with identical schemas but separate versions, so a schema change must be
 * made to both.
 */
#include "effects/library/cat2_blend/2_20_blendAdd/ETAddBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_20_0_blendAdd, "<2_20_0>[相加]", 20211021, ShapeAWithCompensation("程度(0～1)"), false);
ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_20_1_blendAdd, "<2_20_1>[相加][AE]", 20231128, ShapeAWithCompensation("程度(0～1)"), false);

}  // namespace ET
