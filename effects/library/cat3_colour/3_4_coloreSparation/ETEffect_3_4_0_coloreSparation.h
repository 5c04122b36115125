#pragma once
// ETEffect_3_4_0_coloreSparation: posterize. "_Level" tone levels go to the shader as the table
// "_ColorZoneArr" (entry i = i / (L - 1) while i < L, at most kZoneCount entries, the rest 0);
// the shader snaps each colour channel onto those levels.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_4_0_coloreSparation final : public ETEffect {
public:
    // The size of the level table the shader declares.
    static constexpr std::int32_t kZoneCount = 255;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The level table for `level` levels: kZoneCount entries, a level above kZoneCount fills
    // every entry and no more.
    static std::vector<float> LevelTable(float level);

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
