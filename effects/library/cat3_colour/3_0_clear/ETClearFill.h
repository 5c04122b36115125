#pragma once
// The clear and fill family. Declared here: 3_0_0 clears the whole output to "_Color", 3_0_2 gives
// a JPEG-like look (chroma shared by 2x2 pixels and coarse YCbCr steps), each one pass of its own
// shader. The fills 3_0_1 and 3_0_3 have classes of their own.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_3_0_0_clear, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_0_2_jpg, ETEffect);

}  // namespace ET
