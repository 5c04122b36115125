#pragma once
// Photo crop: the rectangle "_Rect" (x, y, width, height, texture coordinates) of "_InputTex" fills
// the output (5_50_0); 5_50_1 leaves the parts of the rectangle outside the picture transparent.
// Both draw pass 0 of their shader over the whole output.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_5_50_0_cut, ETEffect);
ET_EFFECT_VARIANT(ETEffect_5_50_1_cut, ETEffect);

}  // namespace ET
