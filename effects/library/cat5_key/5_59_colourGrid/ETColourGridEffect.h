#pragma once
// The animated colour grid 5_59_0: a keyframed speed integrated over the frames, the pattern blended
// over the layer.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_5_59_0_MX彩色网格 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    void InitEffect() override;
    // "_ProgressA" = the integrated "_Speed" + "_Offset"; pass passIndex into a temporary, blended
    // over the layer by the mode of "_BlendMode" (BlendModeNumber). Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // 1 -> 20 (add), 2 -> 22 (screen), 3 -> 11 (multiply), 4 -> 31 (soft light), else 0 (normal).
    static std::int32_t BlendModeNumber(std::int32_t blendMode);

    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
