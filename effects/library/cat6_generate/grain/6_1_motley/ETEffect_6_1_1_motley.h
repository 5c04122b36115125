#pragma once
// ETEffect_6_1_1_motley: film grain over "_InputTex" (not in its schema: a parent may set it) in one pass, by "_Mode".
// Before the pass "_Intensity" is the grain phase: the frame over the clip's frame count while
// moving ("_Type" 0), 0 while still.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_1_1_motley final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
