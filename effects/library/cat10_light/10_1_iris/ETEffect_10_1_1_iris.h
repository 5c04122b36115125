#pragma once
// ETEffect_10_1_1_iris: the iris on the second light base. The ghosts get hue shifts and the
// dynamic triggering of the base, are limited to the layer by the mask child and go out by the
// base's output mode.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat10_light/10_1_iris/ETIrisGhosts.h"

namespace ET {

class ETEffect_10_1_1_iris final : public ETIrisGhostsOnLightBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Always Rendered; passIndex is not used (the passes are fixed).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
