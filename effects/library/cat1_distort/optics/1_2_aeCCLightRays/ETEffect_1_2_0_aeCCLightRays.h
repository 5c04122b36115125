#pragma once
// ETEffect_1_2_0_aeCCLightRays: light rays streaming out of the picture from "_Center": the parts
// of the picture within "_Radius" of the centre shine outwards along the lines from the centre.
// "_Intensity" 0 copies the input.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_2_0_aeCCLightRays final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // A material "_Intensity" of exactly 0 copies "_InputTex" into the output; otherwise
    // "_RatioWtoH" = output width / height (virtual SetupDoubleValue) and pass 0 over the output.
    // The caller's pass index is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
