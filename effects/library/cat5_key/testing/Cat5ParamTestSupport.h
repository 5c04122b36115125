#pragma once
// Tests of category 5: a colour or vector parameter set as a keyframed value would be.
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

}  // namespace cat5test
