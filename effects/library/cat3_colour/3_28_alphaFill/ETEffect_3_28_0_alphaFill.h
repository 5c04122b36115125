#pragma once
// ETEffect_3_28_0_alphaFill: fills the layer's background with "_Color" at "_Alpha" and lays the
// layer over it ("_Opacity" mixes the fill colour into the layer itself). "_BlendMode" 999
// ("透明") draws the whole result in one pass; any other value is a mode of the blend child
// 2_999_0, which lays the layer (a full-size temporary) over the fill (one pixel).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_28_0_alphaFill final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The pass index is ignored; Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
