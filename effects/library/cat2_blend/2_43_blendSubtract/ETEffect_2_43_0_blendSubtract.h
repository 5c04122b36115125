#pragma once
// <2_43_0>[减去]: a single-pass member of category 2 (ETCat2SimpleBlend.h).
#include "effects/library/cat2_blend/ETCat2SimpleBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_43_0_blendSubtract);

}  // namespace ET
