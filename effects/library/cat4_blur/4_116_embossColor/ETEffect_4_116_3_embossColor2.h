#pragma once
// Strobe colour emboss: draws its child 4_116_2 with a pseudo-random height (0..110) and angle
// (-180..179) seeded from whole seconds of CurrentFrame: (|tpf x TotalFrame| + CurrentFrame / FPS (integer division)) x 30.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_116_3_embossColor2 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The seed of the current frame context (0 without a frame rate, FPS below 1).
    std::int32_t StrobeSeed() const;
    // Passes "_InputTex", "_Contrast", "_Intensity" and the drawn "_Height" and "_Rotation" to the
    // child and returns the child's pass 0 into output. passIndex is ignored.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
