#pragma once
// The grid wipe 5_22_0: a wipe through a grid of cells.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_5_22_0_gridWipe : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_RatioWtoH" = width / height (over whatever the schema's value was), then pass 0. Returns
    // Rendered; a draw that reports another status is logged once per instance with the key.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
