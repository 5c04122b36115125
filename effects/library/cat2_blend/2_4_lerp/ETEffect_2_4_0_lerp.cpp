/*
 * Mixes two layers by "_Intensity", where the other blends use "_Opacity".
 */
#include "effects/library/cat2_blend/2_4_lerp/ETEffect_2_4_0_lerp.h"

namespace ET {

ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_2_4_0_lerp, "<2_4_0>[Lerp]", 20211021, LerpSchema(), true);

}  // namespace ET
