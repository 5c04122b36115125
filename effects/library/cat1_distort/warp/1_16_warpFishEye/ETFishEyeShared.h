#pragma once
// What the fisheye classes 1_16_0 … 1_16_4 share: the strength parameter list of 1_16_0 … 1_16_3,
// the two strength mappings of 1_16_1 and 1_16_2, and the draw that sends the width-to-height ratio.
#include <cstdint>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// "_InputTex" and the strength "_Radius" (slider -1 to 1, default 0) of the given kind: Double,
// or Int for 1_16_3.
ETEffectParamList ETFishEyeStrengthParameters(ETParamType strengthType);

// 1_16_1: v > 0 -> (1 - 0.09^v) * 1.1 * 1.1, else (1 - 2 / (v + 2)) * 0.8 (double precision).
double ETFishEyeMapStrength1(double v);
// 1_16_2: (1 - 2 / (v + 2)) * 4 (double precision).
double ETFishEyeMapStrength2(double v);

// 1_16_0, 1_16_3 and 1_16_4: "_RatioWtoH" = W / H of the output, then pass 0.
class ETFishEyeRatioBase : public ETEffect {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
