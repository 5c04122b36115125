#pragma once
// ETEffect_1_6_5_wave: as 1_6_4, also driven by its parents through SetupParams.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_6_5_wave final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_WaveWidth" and "_WaveHeight" mapped into shader units (ETWaveMapWidth, ETWaveMapHeight);
    // every other key stored unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Sets "_TimeDate" to the clip time tpf * nrfi (seconds), the motion tile off ("_MotionTileMode",
    // "_MotionTileOffsetDirection" and "_MotionTileOffset" 0) and draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Values in slider units, set through this class's own value operations (ETWaveSetupParams).
    void SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth, double waveSpeed,
                     double direction, double phase, std::int32_t pinning);
};

}  // namespace ET
