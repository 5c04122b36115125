#pragma once
// <2_0_1>[正常, 带Alpha混合]: a single-pass member of category 2 (ETCat2SimpleBlend.h).
#include "effects/library/cat2_blend/ETCat2SimpleBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_0_1_normal);

}  // namespace ET
