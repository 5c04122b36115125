#pragma once
// The offsets 1_4_0 ("_PositionX", "_PositionY") and 1_4_1 (x and y of "_Position"): the content
// shifted by fractions of the picture and wrapped around its edges, the wrap seams cross-faded over
// "_Feather" (offset.glsl). Plain effects with a schema and a shader file each.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ETEffectParamList ETOffsetSeparateRows();
ETEffectParamList ETOffsetVectorRows();

ET_EFFECT_VARIANT(ETEffect_1_4_0_offset, ETEffect);
ET_EFFECT_VARIANT(ETEffect_1_4_1_offset, ETEffect);

}  // namespace ET
