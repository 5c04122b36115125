#pragma once
// The fisheye family 1_16_0 … 1_16_4: the strength parameter list of 1_16_0 … 1_16_3, the two
// strength mappings of 1_16_1 and 1_16_2, the draw that sends the width-to-height ratio, and the
// keys, declared as variants of these bases. Each key draws its own shader file, except 1_16_2,
// which runs 1_16_1's program.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

// "_InputTex" and the strength "_Radius" (slider -1 to 1, default 0) of the given kind: Double,
// or Int for 1_16_3.
ETEffectParamList ETFishEyeStrengthParameters(ETParamType strengthType);

// 1_16_1: v > 0 -> (1 - 0.09^v) * 1.1 * 1.1, else (1 - 2 / (v + 2)) * 0.8 (double precision).
double ETFishEyeMapStrength1(double v);
// 1_16_2: (1 - 2 / (v + 2)) * 4 (double precision).
double ETFishEyeMapStrength2(double v);

// 1_16_4: "_InputTex", "_Center" (0.5, 0.5), "_Strength" (slider -1 to 1) and "_Radius" (slider 0 to 1).
ETEffectParamList ETFishEyeDiscParameters();

// 1_16_0, 1_16_3 and 1_16_4: "_RatioWtoH" = W / H of the output, then pass 0.
class ETFishEyeRatioBase : public ETEffect {
public:
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// 1_16_1: the fisheye of the whole picture in texture coordinates, its strength mapped as it is set:
// every double value is stored mapped (ETFishEyeMapStrength1); "_Radius" is the only one.
class ETFishEyeMappedStrength1 : public ETEffect {
public:
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
};

// 1_16_2: the same with one strength mapping for bulge and pinch (ETFishEyeMapStrength2).
class ETFishEyeMappedStrength2 : public ETEffect {
public:
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
};

// 1_16_0: the fisheye of the whole picture, strength "_Radius" sent unchanged with "_RatioWtoH".
ET_EFFECT_VARIANT(ETEffect_1_16_0_warpFishEye, ETFishEyeRatioBase);
ET_EFFECT_VARIANT(ETEffect_1_16_1_warpFishEye, ETFishEyeMappedStrength1);
ET_EFFECT_VARIANT(ETEffect_1_16_2_warpFishEye, ETFishEyeMappedStrength2);
// 1_16_3: the fisheye of the whole picture, an integer strength -1, 0 or 1, with "_RatioWtoH".
ET_EFFECT_VARIANT(ETEffect_1_16_3_warpFishEyeTest, ETFishEyeRatioBase);
// 1_16_4: the fisheye inside a disc of radius "_Radius" about "_Center", of strength "_Strength",
// with "_RatioWtoH".
ET_EFFECT_VARIANT(ETEffect_1_16_4_warpFishEye, ETFishEyeRatioBase);

}  // namespace ET
