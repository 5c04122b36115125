#pragma once
// ETColorHelper: RGB <-> HSL conversion of the effects (the same formulas as their shaders).
#include "platform/math/Vector.h"

namespace ET {

class ETColorHelper {
public:
    ETColorHelper() = delete;

    static constexpr float EPSILON_10 = 1e-10f;
    static constexpr float EPSILON_5 = 1e-5f;

    // (h, s, l) of an RGBA colour.
    static orvik::Vector3 CGRGB_to_HSL(const orvik::Vector4& rgba);
    static orvik::Vector3 CGHSL_to_RGB(const orvik::Vector3& hsl);
    // (hue, chroma, value).
    static orvik::Vector3 CGRGB_to_HCV(const orvik::Vector4& rgba);
    static orvik::Vector3 CGHUE_to_RGB(float h);
    // Per component; a minimum above its maximum throws std::invalid_argument.
    static orvik::Vector3 Clamp(const orvik::Vector3& value, const orvik::Vector3& min, const orvik::Vector3& max);
};

}  // namespace ET
