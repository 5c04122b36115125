#pragma once
// ETEffect_6_6_0_fractalNoiseTurbulence: fractal turbulence noise in one pass of its shader, with
// three views ("_Mode" 0 flat, 1 and 2 the two perspective variants, drawn as that pass). Unlike
// the other one-pass noises it passes the complexity through unchanged and sends "_Scale" four
// times the value given.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_6_0_fractalNoiseTurbulence final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_RatioWtoH" = output width / height, "_AnchorX" / "_AnchorY" from "_Anchor", then pass "_Mode".
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
