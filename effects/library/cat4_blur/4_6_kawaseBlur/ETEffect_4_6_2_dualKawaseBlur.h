#pragma once
// ETEffect_4_6_2_dualKawaseBlur: the dual Kawase blur whose pass size follows the input's resolution,
// s = _BlurSize (min(W, H) / 480) in single precision, with _Iterations passes and a real
// down-sampling factor from _Scale.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawasePyramid.h"

namespace ET {

class ETEffect_4_6_2_dualKawaseBlur final : public ETDualKawasePyramid {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Scale sets the down-sampling factor only; every other key goes to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    double m_downSampleScalingFactor = 1.0;

protected:
    dual_kawase::DualKawaseRunSettings RunSettings() const override;
    double DownSampleFactor() const override { return static_cast<double>(m_downSampleScalingFactor); }
};

}  // namespace ET
