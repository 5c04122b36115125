#pragma once
// Edge softness whose blurred copy comes from the directional blur 4_135_4 (property Effect4_135_4,
// modes 0 and 1) or the Dual Kawase blur 4_6_5 (property Effect4_6_2, mode 2 and above).
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEdgeSoftness.h"

namespace ET {

class ETEffect_4_5_3_aeEdgeSoftness final : public ETEdgeSoftnessBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Intensity is stored x 200, _Transition as 1 - clamp(value, 0, 1); others unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Stored intensity I not above 0: copies _InputTex into output. Otherwise, once _InputTexGauss
    // was asked for, the child of the stored _Mode blurs the input with strength I (directional at
    // 90 degrees for mode 0, 0 for mode 1; Dual Kawase with its _Mode 0 for mode 2 and above) into a
    // temporary of the output's size with the caller's arguments; then _RatioWtoH and pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Two mappings of a strength kept with the effect that no render uses: (iterations, intensity,
    // down-sampling) = (4, value / (value > 100 ? 12 : 11.5), 1.5), and (value > 50 ? 4 : 3,
    // value / (value > 100 ? 28 : value > 50 ? 26 : 22), 1.0).
    struct BlurMapping {
        double iterations, intensity, downsample;
    };
    static BlurMapping GetIterIntensityAndDownsample(double value);
    static BlurMapping GetIterAndIntensity(double value);
};

}  // namespace ET
