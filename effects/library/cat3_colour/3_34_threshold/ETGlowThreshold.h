#pragma once
// The glow thresholds: what lies above "_Threshold" is kept for a glow, coloured by "_GlowColors"
// (formulas in lib/glow.glsl); 3_34_0 by the hard cut, 3_34_1 by the ramp (the 3_34_0 shader with
// ORVIK_GLOW_KEEP_RAMP). One schema; parents set its keys by name and draw pass 0. No code beyond
// the schema.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

ET_EFFECT_VARIANT(ETEffect_3_34_0_threshold, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_34_1_threshold, ETEffect);

}  // namespace ET
