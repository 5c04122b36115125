#pragma once
// ETEffect_3_5_0_lutMix: a lookup texture mixed linearly from two: (1 - _Degree) x the first +
// _Degree x the second, texel by texel, drawn by pass 0 of its shader. A host binds the lookups
// to "_InputTex" and "_InputTex1"; a parent effect binds them to "_InputTexLut" and
// "_InputTexLut1" (the shader takes a parent's pair when it is bound, see the shader).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_5_0_lutMix final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
