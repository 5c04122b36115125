#pragma once
// Glowing fibres: wavy glowing lines that flow with the phase `_Distance` (the integral of
// `_Speed`), drawn alone or laid over `_InputTex` with `_BlendMode` (see
// ../4_29_PointTunnelMX/ETGeneratedLookShared.h).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/library/cat4_blur/4_29_PointTunnelMX/ETGeneratedLookShared.h"

namespace ET {

class ETEffect_4_28_0_fibersglowMX发光纤维 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets `_Distance` = the phase at nrfi, then draws the look (alone or blended).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    void InitEffect() override;

private:
    friend struct cat4_generated_look::Access;
    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
