#pragma once
// The animated simple grid 5_57_0: a keyframed speed integrated over the frames.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_5_57_0_simpleGrid : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    void InitEffect() override;
    // "_Evolution" = the integrated "_Speed" + "_Phase", then pass 0. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
