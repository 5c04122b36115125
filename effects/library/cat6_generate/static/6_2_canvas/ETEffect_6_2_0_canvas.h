#pragma once
// ETEffect_6_2_0_canvas: a canvas texture (a woven pattern with grain, black and white or
// coloured by "_Mode") over "_InputTex". Moving ("_Type" 0), its grain phase "_Intensity" is the
// whole seconds elapsed as a fraction of the clip, so it steps once per second; still ("_Type"
// 1), the phase is 0. A clip without frames (or a frame context without a frame rate) has
// phase 0 instead of a division by zero. The key has no row of the effect factory's table:
// the class is created as a class (ETEffect::New).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_2_0_canvas final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The phase of the frame context's current frame (above).
    double MovingPhase() const;

    // Writes "_Intensity" and draws pass 0 into the output; returns that pass's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
