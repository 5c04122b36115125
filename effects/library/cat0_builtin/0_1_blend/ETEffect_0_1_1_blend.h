#pragma once
// Blend through the blend-mode dispatcher with alpha blending: the dispatcher child "2_999_0",
// configured by SetupValues, renders pass 0 into the output. Rendering before SetupValues fails
// with the dispatcher's error for a missing mode.
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_1_1_blend final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets on the child, in this order: "_UseAlpha" 1, "_Mode", "_InputTexTop", "_InputTexBottom"
    // (both named ext), "_Opacity".
    void SetupValues(std::int32_t mode, double opacity, const TexturePtr& topTex, const TexturePtr& botText,
                     const std::string& ext);
    // The integer of "_Mode" and the double of "_Opacity" of param; throws std::invalid_argument
    // naming the entry that is missing.
    void SetupValues(const std::map<std::string, ETPackageParameterKeyframeValueEntity>& param, const TexturePtr& topTex,
                     const TexturePtr& botText, const std::string& ext);

    // The child's pass 0 into output and its status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
