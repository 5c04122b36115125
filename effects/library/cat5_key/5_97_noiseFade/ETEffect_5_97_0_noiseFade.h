#pragma once
// The noise fade 5_97_0: the layer dissolves through the cells of a noise picture
// ("_InputTexNoise", supplied by the host), a band of "_Color" at the dissolving edge; one pass of
// its shader, whose seed the effect spreads from the user's seed before the draw.
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_97_0_noiseFade final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The random value of key i + seed × 100: from rValues, or on a miss ETMath::readRandom11 of
    // that key (0..1 from the built-in noise table), then kept under the key.
    double GetrValue(int i, int seed);

    // Sets "_Seed" to (int)(GetrValue(0, user seed) × 1000), the user's seed read from the material,
    // then draws pass 0 whatever passIndex is. The next frame's parameters set the user's seed again.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The random values drawn so far, by key; kept for the effect's life.
    std::map<int, double> rValues;
};

}  // namespace ET
