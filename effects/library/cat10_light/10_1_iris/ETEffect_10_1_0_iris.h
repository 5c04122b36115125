#pragma once
// ETEffect_10_1_0_iris: the first iris. A row of polygon ghosts along the light axis, drawn one at
// a time into two ping-pong textures and laid over the layer by the first light base's compositing
// pass (a child under "10_0_0").
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_0_lightBase.h"
#include "effects/library/cat10_light/10_1_iris/ETIrisGhosts.h"

namespace ET {

class ETEffect_10_1_0_iris final : public ETEffect_10_0_0_lightBase, public ETIrisRandomRow {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Always Rendered; passIndex is not used (the passes are fixed).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The compositing child "10_0_0".
    std::shared_ptr<ETEffect_10_0_0_lightBase> LightBase();
};

}  // namespace ET
