#pragma once
// Edge softness with the Gaussian child 4_0_0 (property Effect4_0_0): sharp within a circle
// around _Center, blurred outside (ETEdgeSoftness.h).
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEdgeSoftness.h"

namespace ET {

class ETEffect_4_5_0_aeEdgeSoftness final : public ETEdgeSoftnessGaussBase {
public:
    ETEffect_4_5_0_aeEdgeSoftness() : ETEdgeSoftnessGaussBase("4_0_0", true) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Once _InputTexGauss was asked for: the child blurs _InputTex into a temporary of the output's
    // size with frame indices 0 and 0, pass 0 and the caller's ext, which becomes _InputTexGauss; then
    // _RatioWtoH and pass 0 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
