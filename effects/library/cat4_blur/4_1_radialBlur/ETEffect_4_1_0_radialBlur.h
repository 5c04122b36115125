#pragma once
// Radial blur with the anchor as the 4-vector "_Center" and an integer amount: one pass of its
// shader, pass "_Mode" (0 along circles about the anchor, 1 along the rays from it).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_1_0_radialBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // An "_Amount" below 1 copies "_InputTex" into output (no debug hook); otherwise writes
    // "_RatioWtoH" and draws pass "_Mode" into output. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
