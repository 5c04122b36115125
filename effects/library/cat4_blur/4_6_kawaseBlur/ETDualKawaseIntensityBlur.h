#pragma once
// ETDualKawaseIntensityBlur: the dual Kawase blur driven by a 0..200 _Intensity matched to the
// Gaussian blur 4_0_3, scaled with the input's shorter side (s = b (m / 480.0), double precision,
// after the small-size rule), with a down-sampled mapping under _Mode not 0. R8 inputs (graphics
// format R8_UNorm, image or render texture) are blurred in R8 levels with passes 2 and 3. A parent
// may set _BlurSize and _Iterations itself after _Intensity.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawasePyramid.h"

namespace ET {

// A strength mapping's result: the pass count, the blur size and the down-sampling factor.
struct DualKawaseStrength {
    std::int32_t iterations = 0;
    double blurSize = 0.0;
    double downSample = 1.0;
};

// What 4_6_5 and 4_6_8 share: the schema, the strength setter, the typed setup and the run; each
// key brings its own strength curve (MapIntensity) and shaders. Each key's class derives from
// this base, not from the other key's class.
class ETDualKawaseIntensityBlur : public ETDualKawasePyramid {
public:
    static ETEffectParamList GetParameters();
    // _Mode not 0: v <= 50: (4, v / 75, 1.5); above: (4, v / 40, 1.5).
    static DualKawaseStrength GetIterIntensityAndDownsample(double v);

    // _Intensity: maps v with the row of the material's current _Mode, writes _BlurSize (through
    // this slot) and _Iterations, keeps the factor; then every key, _Intensity included, goes to
    // the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // _InputTex, then _Intensity (mapped), then _Mode.
    void SetupParams(const TexturePtr& input, double intensity, std::int32_t mode = 0);
    void SetDownSampleScaleFactor(double factor) { m_downSampleScalingFactor = factor; }

    double m_downSampleScalingFactor = 1.0;

protected:
    // The mapping of v under `mode`: the key's own curve for _Mode 0, GetIterIntensityAndDownsample
    // otherwise.
    virtual DualKawaseStrength MapIntensity(double v, std::int32_t mode) const = 0;
    dual_kawase::DualKawaseRunSettings RunSettings() const override;
    double DownSampleFactor() const override { return m_downSampleScalingFactor; }
};

}  // namespace ET
