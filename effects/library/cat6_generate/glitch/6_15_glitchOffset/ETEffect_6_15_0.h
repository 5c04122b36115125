#pragma once
// Glitch offset: bands of the layer pushed sideways (or up and down) by a band noise of the
// keyframed evolution `_Progress`, limited to pixels whose brightness lies between the two
// thresholds, with an optional extra shift of each colour channel. One pass, no speed of its own.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_15_0_GlitchOffsetMX故障偏移 final : public ETGeneratorEffect {
public:
    using ETGeneratorEffect::ETGeneratorEffect;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
