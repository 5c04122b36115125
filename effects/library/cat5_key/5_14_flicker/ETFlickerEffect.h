#pragma once
// The flicker 5_14_0: an opacity oscillating with time.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_14_0_flicker : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Opacity" = RandomFlicker(n, x, "_Seed") × "_Range" + "_Strength", with n = 3 for a
    // "_Type" other than 0 (else 1) and x = nrfi × tpf × 2π "_Frequency" (double precision; the
    // time is 0 without a frame rate); then pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // (sin(2^0 x + y) + sin(2^1 x + y) + … + sin(2^n x + y)) / (n + 1); 0 for a negative n.
    double RandomFlicker(int n, double x, double y);
};

}  // namespace ET
