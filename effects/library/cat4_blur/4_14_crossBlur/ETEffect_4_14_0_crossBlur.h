#pragma once
// ETEffect_4_14_0_crossBlur: the pulsing cross blur, version 0: the glow of the bright parts comes from the glow effect 3_75_2 and is added onto the
// source; then the cross smear (pass 0) and a Dual Kawase softening, all on a copy of _Ratio times the
// smaller of input and output.
// The pulse factor k (ETCrossBlurPulse.h) scales both strengths, the glow and the softening.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_14_crossBlur/ETCrossBlurPulse.h"

namespace ET {

class ETEffect_4_14_0_crossBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters() { return cross_blur::Parameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _ModeA into _modeLoop and _Type into _type (not to the material); other keys as the base.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // _Ratio into _ratio and _Feather into _feather (single precision, not to the material);
    // other keys as the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext) override;

    // The pulse factor k of frame nrfi.
    float ComputeOneFrame(std::int64_t nrfi);
    // The value of _Speed at every keyframed frame.
    cross_blur::SpeedTable GetValue() const;
    // How often the displacement table has been built (diagnostics and tests).
    std::int32_t DisplacementRebuildCount() const { return _pulse.rebuilds; }

private:
    std::int32_t _modeLoop = 0;
    std::int32_t _type = 0;
    float _ratio = 1.0f;
    float _feather = 0.0f;
    cross_blur::PulseCache _pulse;  // cacheOneFrameSpeed and cacheOneFrameDisplacement
};

}  // namespace ET
