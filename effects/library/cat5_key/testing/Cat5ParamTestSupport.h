#pragma once
// Tests of category 5: a colour or vector parameter set as a keyframed value would be, and the
// frame clock of an effect.
#include <cstdint>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "support/EffectFamilyTestSupport.h"

namespace cat5test {

inline void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(efftest::Param(key, ET::ETParamType::Color, c));
}
inline void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(efftest::Param(key, ET::ETParamType::Vector4, v));
}
inline void SetFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    e.SetFPSParameter(ctx);
}

}  // namespace cat5test
