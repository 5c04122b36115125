#pragma once
// The colorize family: 3_16_0 colorizes towards the hue and saturation of _Color at the pixel's
// luminosity, mixed in by _Opacity; 3_16_1 and 3_16_2 towards the hue, saturation and value
// _Channel_H/S/V, mixed in by _Channel_A (one shader, that of 3_16_1; 3_16_2 has one pass only).
#include <cstdint>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

// 3_16_2: draws pass 0 into the output whatever pass it is asked for.
class ETColorizeOnePass : public ETEffect {
public:
    using ETEffect::ETEffect;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

ET_EFFECT_VARIANT(ETEffect_3_16_0_gradientMap, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_16_1_gradientMap, ETEffect);
ET_EFFECT_VARIANT(ETEffect_3_16_2_gradientMap, ETColorizeOnePass);

}  // namespace ET
