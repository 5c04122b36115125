#pragma once
// Threshold by luminance, per RGB channel or by saturation at "_Intensity" (0..255), optionally
// inverted, mixed with the input by "_Opacity" (1: the input unchanged).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_3_0_aeThreshold final : public ETEffect {
public:
    // The values of the "_Mode" list; each is the shader pass that draws it.
    enum class Mode : std::int32_t { Luminance = 0, RGB = 1, Saturation = 2 };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Opacity" exactly 1: a copy of "_InputTex" into the output. Otherwise pass "_Mode" (0..2);
    // any other mode throws ETAssertError "没有实现这种类型 _mode=<mode>" and draws nothing.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
