#pragma once
// ETEffect_5_92_0_AudioAnimation ("音频动画"): bars that rise and fall like a level meter, in
// two colours, over the layer or alone. It reads no audio: the motion is the integrated speed.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_5_92_0_AudioAnimation : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The speed helper reads the "_Speed" keyframes of the clip; then the base InitEffect.
    void InitEffect() override;
    // "_Evolution" = the speed integrated up to nrfi + "_Phase"; pass 0 into output, and its status.
    // A speed missing for a frame fails the draw with the helper's error.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
