#pragma once
// ETEffect_3_46_0_gradientExposure: an exposure ramp across the picture at the angle "_Angle".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_46_0_gradientExposure final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // For "_Angle" first sets "_Rotation" to the clockwise rotation of the value
    // (ETEffectRVAdapter::BuildRotateInfo, start 0); every value is then stored unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Draws pass 0 into the output whatever pass it is given.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
