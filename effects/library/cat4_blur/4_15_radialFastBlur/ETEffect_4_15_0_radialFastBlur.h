#pragma once
// Fast radial blur: a chain of radial blur steps of its own shader at half the input's size (one
// of three passes by "_Mode": standard, lighten, darken), scaled back to the output by a copy.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_15_0_radialFastBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // An "_Amount" not above 0 or an "_Iterations" below 1 copies "_InputTex" into output and takes
    // no temporary. Otherwise "_Iterations" draws of pass "_Mode" alternate between two temporaries
    // of half the input's size (each side at least 1 pixel), the first reading the input, and the
    // last result is copied (scaled) into output. passIndex is ignored; always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
