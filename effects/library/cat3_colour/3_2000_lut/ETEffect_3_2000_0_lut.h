#pragma once
// Colour lookup: the input graded through the 64-level lookup image _InputTexLut (layout in
// _ParamData), mixed with the input by _ParamControl. Declarative: parameters go into the
// material and pass 0 is drawn.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2000_0_lut final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
