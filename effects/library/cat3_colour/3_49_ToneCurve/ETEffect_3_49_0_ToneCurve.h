#pragma once
// ETEffect_3_49_0_ToneCurve: a tone curve of four signed zone weights (light, highlights, shadows,
// dark), each slider squared with its sign kept; the curve is in the shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_49_0_ToneCurve final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Weight" = (sign(L) L², sign(H) H², sign(S) S², sign(D) D²), then the caller's pass.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
