#pragma once
// ETEffect_1_8_2_aeMirror: the mirror of 1_8_0 (the same rows) with the angle normalised before
// drawing: rounded to hundredths, brought into [0, 360) and kept off exactly 270 degrees.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_8_2_aeMirror final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The material's "_Degree" (a float) written with two decimals and read back, then the
    // remainder mod 360 (sign of the angle) moved into [0, 360); within 0.1 of 270 it becomes
    // 270.05. Hands it under "_Degree" and output width / height under "_RatioWtoH" to the
    // virtual SetupDoubleValue, then draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The angle handed on for a material value of `degree` (the rule above).
    static double NormalisedDegree(float degree);
};

}  // namespace ET
