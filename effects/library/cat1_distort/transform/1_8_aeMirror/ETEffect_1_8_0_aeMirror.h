#pragma once
// ETEffect_1_8_0_aeMirror: reflects the picture about the line through "_Center" at "_Degree",
// copying the background under the reflection when "_Mode" is 1.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_8_0_aeMirror final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Hands output width / height to the virtual SetupDoubleValue under "_RatioWtoH", then
    // draws pass 0 whatever passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// The mirror schema 1_8_0 and 1_8_2 share (the same rows).
ETEffectParamList MirrorCenterDegreeParameters();

}  // namespace ET
