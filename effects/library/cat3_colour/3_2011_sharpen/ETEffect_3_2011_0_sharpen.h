#pragma once
// Clarity: an unsharp mask that pushes every pixel away from the mean of its 3x3 neighbourhood.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2011_0_sharpen final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // For parents: binds _InputTex to input, then sets _Intensity.
    void SetupParams(const TexturePtr& input, double _Intensity);
};

}  // namespace ET
