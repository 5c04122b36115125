#pragma once
// ETEffect_4_6_1_dualKawaseBlur: the dual Kawase blur of the channels in _Channel (1 red, 2 green,
// 4 blue, 8 alpha; the others keep the centre read), with the material's _BlurSize as the offset
// of every pass, _Iterations passes and an integer down-sampling factor from _Scale. A parent may
// keep the pyramid: with autoCleanPyramid off the levels 0..n-1 stay filled after DoBlit (their
// textures still held) until it calls clearEffectTemporaryData.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawasePyramid.h"

namespace ET {

class ETEffect_4_6_1_dualKawaseBlur final : public ETDualKawasePyramid {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Scale sets the down-sampling factor only; every other key (also _Iterations) goes to the base.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    bool autoCleanPyramid = true;
    std::int32_t m_downSampleScalingFactor = 2;

protected:
    dual_kawase::DualKawaseRunSettings RunSettings() const override;
    double DownSampleFactor() const override { return static_cast<double>(m_downSampleScalingFactor); }
    bool KeepPyramid() const override { return !autoCleanPyramid; }
};

}  // namespace ET
