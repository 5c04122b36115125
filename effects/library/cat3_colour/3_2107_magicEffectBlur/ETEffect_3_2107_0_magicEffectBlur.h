#pragma once
// Two-pass Gaussian blur of _BlurSize pixels sampled by _BlurSigma taps: pass 0 vertical, pass 1 horizontal.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2107_0_magicEffectBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
