#pragma once
// ETEffect_4_74_1_lookupEdge: one pass of its shader (the pass the caller asks for) from _InputTex:
// the edge image, inverted by _Type, mixed with the picture by _Opacity.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_74_1_lookupEdge final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
