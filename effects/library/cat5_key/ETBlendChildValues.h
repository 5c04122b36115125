#pragma once
// The values a pattern effect of the category hands its blend child (2_999_0) before drawing it.
#include <cstdint>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

// "_Mode", "_UseAlpha" = 1, "_InputTexTop", "_InputTexBottom", "_Opacity", in this order, through
// the blend's virtual setters.
inline void ETSetBlendChildValues(ETEffect& blend, std::int32_t mode, const ETEffect::TexturePtr& top,
                                  const ETEffect::TexturePtr& bottom, double opacity) {
    using F = ETShaderFactory;
    blend.SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    blend.SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, 1);
    blend.SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, top, "");
    blend.SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, bottom, "");
    blend.SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
}

}  // namespace ET
