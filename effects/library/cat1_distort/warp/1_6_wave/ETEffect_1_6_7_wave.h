#pragma once
// ETEffect_1_6_7_wave: as 1_6_6 with the direction converted from degrees to radians twice.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_6_7_wave final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Mapped by key: "_WaveWidth" ETWaveMapWidth + 0.01, "_WaveHeight" ETWaveMapHeight * 0.00075,
    // "_Direction" ((90 - v) / 180 pi) / 180 pi, "_Phase" v / 180 pi, "_WaveSpeed" 2 pi v; others unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Sets "_TimeDate" to tpf * nrfi * speed + phase (the stored angular speed and phase) and draws
    // the pass of the stored "_Type" whatever passIndex asks (sine for a type outside 0..8).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Values in slider units, set through this class's own value operations (ETWaveSetupParams).
    void SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth, double waveSpeed,
                     double direction, double phase, std::int32_t pinning);
};

}  // namespace ET
