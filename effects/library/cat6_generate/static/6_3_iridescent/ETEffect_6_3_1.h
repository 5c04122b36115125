#pragma once
// ETEffect_6_3_1_虹彩色: the iridescent colour field drawn from a value noise of its own (no
// texture): "_Frequency", "_Lacunarity", "_Smoothness", "_Amplitude", "_Luma" and per-channel
// phases. Its pass draws the field into an output-sized temporary, which the blend 2_999_0
// lays over "_InputTex" with "_Opacity" and the mode of "_BlendMode" (1 add 20, 2 screen 22,
// 3 multiply 11, 4 soft light 31, any other value normal 0).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_3_1_虹彩色 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The blend mode number of a "_BlendMode" value (above).
    static std::int32_t BlendModeNumber(std::int32_t blendMode);

    // The blend child, cached under "2_999_0".
    std::shared_ptr<ETEffect> BlendEffect();

    // "_RatioWtoH" and "_Size" as 6_3_0; pass passIndex into a temporary T; the blend (mode, use
    // alpha 1, top T, bottom "_InputTex", "_Opacity") into the output. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
