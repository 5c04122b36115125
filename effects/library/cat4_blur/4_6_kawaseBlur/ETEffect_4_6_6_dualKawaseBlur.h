#pragma once
// ETEffect_4_6_6_dualKawaseBlur: the dual Kawase blur with its own 0..200 _Intensity mapping of 1 to
// 3 passes (in place of the horizontal-vertical mode of the Gaussian 4_0_3), s = b (min(W, H) /
// 480) in single precision without the small-size rule, levels in the input's format and depth
// bits, passes 2 and 3 for R8 inputs. The input must be a render texture.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_5_dualKawaseBlur.h"

namespace ET {

class ETEffect_4_6_6_dualKawaseBlur final : public ETDualKawasePyramid {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // v <= 10: (1, v / 10, 1); v <= 50: (2, (v - 10) / 40 x 2.7 + 0.3, 1); above:
    // (3, (v - 50) / 150 x 14.6 + 1.4, 1).
    static DualKawaseStrength GetIterAndIntensity(double v);
    // start + (end - start) (value - sliderStart) / (sliderEnd - sliderStart).
    static double GG(double start, double end, double sliderStart, double sliderEnd, double value);
    // An earlier mapping that no render uses: v <= 10: (1, v / 10, 1); v <= 25, t = (v - 10) / 15:
    // (2, 1.1 t + 0.3, 0.25 t + 0.75); v <= 50, t = (v - 25) / 25: (3, 1.9 t + 0.8, 0.25 t + 0.75);
    // above, t = (v - 50) / 150: (5, 3.2 t + 0.8, 0.35 t + 0.65).
    static DualKawaseStrength GetIterAndIntensity_Bak(double v);

    // _Intensity: writes _BlurSize (through this slot) and _Iterations of the mapping, keeps the
    // factor; then every key goes to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // _InputTex, then _Intensity (mapped).
    void SetupParams(const TexturePtr& input, double intensity);
    void SetDownSampleScaleFactor(double factor) { m_downSampleScalingFactor = factor; }

    double m_downSampleScalingFactor = 1.0;

protected:
    dual_kawase::DualKawaseRunSettings RunSettings() const override;
    double DownSampleFactor() const override { return m_downSampleScalingFactor; }
};

}  // namespace ET
