#pragma once
// ETEffect_4_6_3_dualKawaseBlur: the resolution-consistent dual Kawase blur with smooth keyframed
// sizes: _BlurSize below 1 takes fewer passes with a compensating size (the small-size rule), then
// s = b (min(W, H) / 480.0) in double precision; a real down-sampling factor (1 unless
// SetDownSampleScaleFactor sets it).
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawasePyramid.h"

namespace ET {

class ETEffect_4_6_3_dualKawaseBlur final : public ETDualKawasePyramid {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetDownSampleScaleFactor(double factor) { m_downSampleScalingFactor = factor; }

    double m_downSampleScalingFactor = 1.0;

protected:
    dual_kawase::DualKawaseRunSettings RunSettings() const override;
    double DownSampleFactor() const override { return static_cast<double>(m_downSampleScalingFactor); }
};

}  // namespace ET
