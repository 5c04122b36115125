#pragma once
// <2_0_0>[正常] and <2_0_1>[正常, 带Alpha混合]: single-pass members of category 2
// (ETCat2SimpleBlend.h), each with its own shader.
#include "effects/library/cat2_blend/ETCat2SimpleBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_0_0_normal);
ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_0_1_normal);

}  // namespace ET
