#pragma once
// ETEffect_3_60_0_pulseOpacity: the input's opacity pulses with a sine, triangle or square wave
// ("_Mode") of depth "_Intensity". The wave's position "_Evolution" is "_Frequency" (cycles per
// second, keyframable) integrated over the frames before the current one, plus "_Phase" + 0.5,
// so a changing frequency never makes the pulse jump.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_3_60_0_pulseOpacity final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets "_Evolution" = the integrated frequency at nrfi (frame time 1 / FPS) + "_Phase" + 0.5,
    // then draws pass 0 into the output and returns that pass's status. The integration's
    // failures (a frame without a frequency keyframe value, a negative frame) pass unchanged.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // The base's material, then the integration's source: the keyframe values of "_Frequency".
    void InitEffect() override;

private:
    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
