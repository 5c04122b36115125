#pragma once
// ETEffect_3_75_0_glow: the glow with the threshold 3_34_0, the Gaussian 4_0_1, full-size temporaries
// (ETGlowBase.h). It draws nothing of its own.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_75_glow/ETGlowBase.h"

namespace ET {

class ETEffect_3_75_0_glow final : public ETGlowBase {
public:
    static ETEffectParamList GetParameters() { return glow::Parameters(false); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    const char* GaussKey() const override { return "4_0_1"; }
};

}  // namespace ET
