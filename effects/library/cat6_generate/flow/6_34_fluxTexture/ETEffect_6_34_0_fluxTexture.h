#pragma once
// ETEffect_6_34_0_fluxTexture: a flowing texture (noise advected along its own curl), in grey or
// in a tritone, moving with the integrated "_Speed" ("_Evolution" = distance travelled +
// "_Phase").
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_34_0_fluxTexture final : public ETSpeedGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Evolution", then pass 0 into the output. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
