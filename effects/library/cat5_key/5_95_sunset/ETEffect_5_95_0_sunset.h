#pragma once
// ETEffect_5_95_0_sunset ("日落"): a sun setting over a rolling sea in a fog, seen through a camera
// with a position, a rotation, a focal distance and a view angle.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_5_95_0_sunset : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The speed helper reads the "_Speed" keyframes of the clip; then the base InitEffect.
    void InitEffect() override;
    // "_Evolution" = the speed integrated up to nrfi + "_Phase"; from "_Position" (x, y, z, w):
    // "_Offset" = (x, y, 0, 0) and "_Scale" = z; "_Position1" = ("_FOV", 0.2, -"_Distance", 0);
    // pass 0 into output, and its status. A speed missing for a frame fails the draw with the
    // helper's error.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
