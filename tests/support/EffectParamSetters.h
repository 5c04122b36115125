#pragma once
// A colour or vector parameter of an effect set as a keyframed value of the host layer would be
// (the Double and Int forms are in EffectFamilyTestSupport.h).
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "support/EffectByKey.h"

namespace efftest {

inline void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::Color, c));
}
inline void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::Vector4, v));
}

}  // namespace efftest
