#pragma once
// ETEffect_10_1_2_iris: the iris tuned for phones. The ghosts are drawn at the layer's unexpanded
// render size with a smaller shape texture, laid over the layer by a pass of its own and go out by
// the base's output mode, with the handles drawn at the layer's size.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat10_light/10_1_iris/ETIrisGhosts.h"

namespace ET {

class ETEffect_10_1_2_iris final : public ETIrisGhostsOnLightBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Always Rendered; passIndex is not used (the passes are fixed).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
