#pragma once
// <2_30_0>[叠加]: a single-pass member of category 2 (ETCat2SimpleBlend.h).
#include "effects/library/cat2_blend/ETCat2SimpleBlend.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_CLASS(ETEffect_2_30_0_blendOverlay);

}  // namespace ET
