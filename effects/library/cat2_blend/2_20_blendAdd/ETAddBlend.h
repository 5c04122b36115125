#pragma once
// <2_20_0>[相加] and <2_20_1>[相加][AE]: single-pass members of category 2 (ETCat2SimpleBlend.h),
// each with its own shader.
#include "effects/library/cat2_blend/ETCat2SimpleBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_20_0_blendAdd);
ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_20_1_blendAdd);

}  // namespace ET
