#pragma once
// ETEffect_1_27_0_frostGlass: a frosted-glass scatter of the picture in two styles: every pixel
// averages "_Smooth" reads at pseudo-random offsets (a square of radius "_Strength" or a disc) and
// is blended with the sharp picture by "_Fusion".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_27_0_frostGlass final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // By key text: "_Scale" is stored as 101 - value, "_Fusion" as 11 - value, every other value
    // unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Maps the material "_Strength" by the material "_Style" (frost_glass::MapStrength) and stores
    // "_Degree" (styles 0 and 1) and "_Strength" through SetupDoubleValue above; then draws the
    // pass passIndex over the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
