#pragma once
// ETEffect_5_93_0_SunGrid ("太阳网格"): a striped sun above a horizon and a receding grid below it,
// each with its own colours, size, stretch, offset, angle, speed, initial value and opacity, over
// the layer, with a glow.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_5_93_0_SunGrid : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _speedHelper reads the "_Speed" keyframes of the clip, _speedHelper1 those of "_Speed1";
    // then the base InitEffect.
    void InitEffect() override;
    // "_Evolution" = "_Speed" integrated up to nrfi + "_Phase", "_Evolution1" = "_Speed1"
    // integrated up to nrfi + "_Phase1"; pass 0 into output, and its status. A speed missing for a
    // frame fails the draw with the helper's error.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    ETEffectParamSumHelper _speedHelper;
    ETEffectParamSumHelper _speedHelper1;
};

}  // namespace ET
