#pragma once
// <2_11_0>[正片叠底]: a single-pass member of category 2 (ETCat2SimpleBlend.h).
#include "effects/library/cat2_blend/ETCat2SimpleBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_11_0_blendMultiply);

}  // namespace ET
