#pragma once
// The built-in retain merge: "_InputTexTop" over "_InputTexBottom" in one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_4_0_blendmode final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
