#pragma once
// Colour keeping (ETLeaveColorBase); the tolerance slider runs to 1.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_10_aeLeaveColor/ETLeaveColorBase.h"

namespace ET {

class ETEffect_3_10_1_aeLeaveColor final : public ETLeaveColorBase {
public:
    static ETEffectParamList GetParameters() { return LeaveColorParameters(1); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
