#pragma once
// ETEffect_6_5_0_fractalNoiseBase: fractal cloud noise in one pass of its shader (the noise child
// of the roughen-edges effects). The complexity passes through the complexity curve; pass 1 draws
// the perspective variant.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseBase.h"

namespace ET {

class ETEffect_6_5_0_fractalNoiseBase final : public ETFractalNoisePlainBase {
public:
    ETEffect_6_5_0_fractalNoiseBase() : ETFractalNoisePlainBase(true) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
