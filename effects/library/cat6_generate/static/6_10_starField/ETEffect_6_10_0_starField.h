#pragma once
// ETEffect_6_10_0_starField: a procedural starry sky added over "_InputTex" in one pass (the base
// DoBlit). The picture is cut into square cells (about 1/40 of the shorter side at "_Scale" 1,
// rotated by "_Angle" degrees and moved by "_Offset"); a cell holds a star when its hash (under
// "_Seed") exceeds "_Highlight", at a random place with a random strength, glowing as
// "_Brightness" / distance. "_Highlight" 1 or more leaves the picture as it is.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_6_10_0_starField final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
