#pragma once
// ETEffect_1_62_0_Refractionwarp: the picture refracted through a layered noise surface with emboss
// and reflection highlights; the surface drifts along x and y by the keyframed "_SpeedX" and
// "_SpeedY", each integrated over the frames (so a change of speed never makes it jump), and a
// second pass can make the result transparent.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_1_62_0_Refractionwarp final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_X1" and "_Y1" = the sums of "_SpeedX"(i) · tpf and "_SpeedY"(i) · tpf over the frames
    // i < nrfi (single precision). "_Transparent" other than 1: pass 0 into the output. 1: pass 0
    // into a temporary of the output's size, which becomes "_InputTex1" of pass 1 into the output,
    // and is given back.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Integrate "_SpeedX" and "_SpeedY"; each asks the frame context for the keyframe values on
    // every use.
    ETEffectParamSumHelper _speedHelperX;
    ETEffectParamSumHelper _speedHelperY;

protected:
    // Hands the integrators the sources of the keyframe values of their speeds, then the base
    // behaviour.
    void InitEffect() override;
};

}  // namespace ET
