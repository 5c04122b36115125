#pragma once
// Duotone: the luma, shaped by the exponents "_Balance1" and "_Balance2", splits the layer between
// "_Shadow" and "_Highlight" at their opacities. The balance becomes those two values on every render.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_13_0_aeDuotone final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Maps _Balance b onto _Balance1 (b = 0: 0.01; up to 0.5: 2b) or _Balance2 (above 0.5: 18b - 8),
    // in floats, writing only that one; then draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
