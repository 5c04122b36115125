#pragma once
// ETEffect_3_44_0_ExposureBlink: an exposure whose strength "_Degree" swings over time, cos of the
// clip time at "_Frequency" ("_Type" 0, -1..1) or its absolute value ("_Type" 1, 0..1), times
// "_Opacity".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_44_0_ExposureBlink final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Stores "_GammaCorrection" as 1 / value, "_Exposure" as 2^value and "_Frequency" as
    // 2 x value; every other value unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Sets "_Degree" = b x "_Opacity" for the frame CurrentFrame of the frame context at its FPS,
    // b = cos(t n f pi) ("_Type" 0) or |cos(t n f pi / 2)| ("_Type" 1), t = 1 / FPS, n the frame, f
    // the stored (doubled) frequency; then draws pass 0 into the output and returns its status.
    // A context without a frame rate (FPS 0) is taken at time 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
