#pragma once
// ETEffect_6_18_0_MX分形等值线: the contour lines of a fractal noise field, moving with the
// integrated "_Speed" ("_TimeDate"; "_Progress" is the initial value the shader adds itself),
// blended over the layer with "_BlendMode".
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_18_0_MX分形等值线 final : public ETSpeedGeneratorEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The input and "_BlendMode" read first, "_TimeDate" = the distance travelled, then pass 0
    // blended over the input. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
