#pragma once
// Dot tunnel: `_TunnelLayers` rings of `_RingPoints` dots each, flying towards the viewer as the
// phase `_Distance` (the integral of `_Speed`) grows, drawn alone or laid over `_InputTex` with
// `_BlendMode` (see ../4_29_PointTunnelMX/ETGeneratedLookShared.h).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/library/cat4_blur/4_29_PointTunnelMX/ETGeneratedLookShared.h"

namespace ET {

class ETEffect_4_29_0_PointTunnelMX圆点隧道 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets `_Distance` = the phase at nrfi, `_TunnelLayers` and `_RingPoints` = x and y of
    // `_Count` truncated towards zero, then draws the look (alone or blended).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    void InitEffect() override;

private:
    friend struct cat4_generated_look::Access;
    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
