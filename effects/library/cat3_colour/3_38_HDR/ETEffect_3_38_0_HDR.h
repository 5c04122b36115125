#pragma once
// HDR look: a Gaussian blur of the input at half size, seven times over, and a composite that
// boosts the source's local contrast against it under the exposure "_Intensity".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_38_0_HDR final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The blur factor d of an output whose shorter side is m: k = m / 480, c = (k - 1) * 7 * 0.8,
    // n = 7 + c truncated, d = k * (7 / n) (k, d in floats, c in double).
    static float BlurFactor(std::int32_t m);

    // Two half-size temporaries A and B; "_BlurSigma" = d * ("_Radius" * 3.8), the composite's fixed
    // values ("_Offset" 0, "_GammaCorrection" 1.01, "_Intensity1" 1, "_Mode" 0, "_Color" white,
    // "_Intensity2" 1); seven rounds of pass 0 (source, then A) into B and pass 1 (B) into A; pass 3
    // of the source and A into the output. Pass 2 is not drawn.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
