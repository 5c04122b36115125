#pragma once
// <2_24_0>[颜色减淡]: a single-pass member of category 2 (ETCat2SimpleBlend.h).
#include "effects/library/cat2_blend/ETCat2SimpleBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_24_0_blendColorDodge);

}  // namespace ET
