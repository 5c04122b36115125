#pragma once
// ETEffect_6_24_0_MX弯曲线条: glowing curved lines drifting across the layer, always blended over
// the layer by "_BlendMode" (no transparent choice: 999 fails with the registry's error). Phase
// "_ProgressA" = integrated speed + "_CamProgress".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETTransparentGenerator.h"

namespace ET {

class ETEffect_6_24_0_MX弯曲线条 final : public ETCamProgressGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
