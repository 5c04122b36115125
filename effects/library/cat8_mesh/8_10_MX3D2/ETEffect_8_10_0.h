#pragma once
// ETEffect_8_10_0_MX3D粒子2: a field of glowing particles in depth, flying toward the viewer as
// its progress grows, drawn by one full-screen pass of its own shader. The running time
// "_TimeDate" is the keyframed "_Speed" integrated over the frames before the current one, so a
// change of speed never makes the field jump. At "_BlendMode" 999 the particles alone are the
// output; any other value is the blend-mode number with which the blend dispatcher 2_999_0 lays
// them over the layer's picture.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_8_10_0_MX3D粒子2 final : public ETEffect {
public:
    // "_BlendMode" value that shows the particles alone.
    static constexpr std::int32_t kParticlesAlone = 999;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The speed integrator takes the "_Speed" keyframes of the clip; then the base InitEffect.
    void InitEffect() override;
    // "_TimeDate" = the integrated speed at nrfi; pass 0 into output (mode 999), or into a
    // temporary of the output's size that 2_999_0 blends over "_InputTex" into output with the
    // mode, alpha on and opacity 1. Always Rendered; passIndex is not read.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    ETEffectParamSumHelper speedHelper;
};

}  // namespace ET
