#pragma once
// Brush sketch: the source drawn as a pencil sketch in one pass of its shader (the base DoBlit),
// with the stroke radius "_Radius" and the opacity "_Alpha".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_27_0_brushsketchMX绘制草图 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
