#pragma once
// Deep glow that splits each step's size between its two blur passes by _Ratio: five input-sized
// textures, the stage indices unscaled; a _BlurSize not above 0 or no step copies the input.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

class ETEffect_3_27_2_deepGlow final : public ETDeepGlowCountedBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // See the comment at the top. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
