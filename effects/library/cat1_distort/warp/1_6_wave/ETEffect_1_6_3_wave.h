#pragma once
// ETEffect_1_6_3_wave: the wave warp of a chosen shape; height and width mapped into pixels and fractions of the longer side.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_6_3_wave final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_WaveWidth" and "_WaveHeight" mapped into shader units (ETWaveMapWidth, ETWaveMapHeight);
    // every other key stored unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Sets "_TimeDate" to the clip time tpf * nrfi (seconds) and draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
