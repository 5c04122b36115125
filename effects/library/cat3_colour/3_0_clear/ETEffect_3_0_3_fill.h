#pragma once
// A fill of the layer's coverage with "_Color", blended over the layer by "_BlendMode" through the
// blend child 2_999_0 ("透明" = 999: the fill at "_Opacity" straight into the output).
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/ETBlendOverInput.h"

namespace ET {

class ETEffect_3_0_3_fill final : public ETBlendOverInputEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
