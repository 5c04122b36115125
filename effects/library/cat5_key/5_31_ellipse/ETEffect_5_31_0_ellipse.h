#pragma once
// ETEffect_5_31_0_ellipse, the advanced vignette ("高级暗角"): an ellipse about "_Center" whose
// outside is covered by "_Color", with a midpoint radius, a roundness that turns the picture's
// ellipse into a circle, a feathered rim and an inversion, in pass 0 of its shader. It works on the
// retained texture of the layers below it, so it answers NeedRetain with true.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_31_0_ellipse final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    bool NeedRetain() override { return true; }
};

}  // namespace ET
