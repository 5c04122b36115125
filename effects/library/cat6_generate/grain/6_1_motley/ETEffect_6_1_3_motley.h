#pragma once
// ETEffect_6_1_3_motley: film grain over "_InputTex" (set by a parent), drawn and scaled as 6_1_2 but with the shader pass "_Mode" (0 black and white, 1 coloured).
// Before the pass "_Intensity" is the grain phase: the frame over the clip's frame count while
// moving ("_Type" 0), 0 while still.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_1_3_motley final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The transform child, cached under "1_1_4".
    std::shared_ptr<ETEffect> transEffect();

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
