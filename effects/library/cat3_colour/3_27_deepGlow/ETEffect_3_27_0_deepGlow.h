#pragma once
// The first deep glow: five input-sized textures, both blur passes of a step at the same size, the
// stage indices unscaled; pass 0 is drawn before anything is decided, and pass 4 finishes the
// result of pass 3 (or of pass 0 when there is no step).
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

namespace ET {

class ETEffect_3_27_0_deepGlow final : public ETDeepGlowCountedBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // See the comment at the top. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
