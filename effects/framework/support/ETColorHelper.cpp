/*
 * Converts colours between RGB and HSL through an intermediate hue, chroma and value triple, with
 * each function free of state. CGRGB_to_HSL builds on CGRGB_to_HCV, and CGHSL_to_RGB builds on
 * CGHUE_to_RGB. Hue runs from 0 to 1 rather than in degrees.
 */
#include "effects/framework/support/ETColorHelper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ET {

orvik::Vector3 ETColorHelper::CGRGB_to_HCV(const orvik::Vector4& rgba) {
    // p, q as 4-vectors (x, y, z, w).
    const float p[4] = {rgba.y >= rgba.z ? rgba.y : rgba.z, rgba.y >= rgba.z ? rgba.z : rgba.y,
                        rgba.y >= rgba.z ? 0.0f : -1.0f, rgba.y >= rgba.z ? -1.0f / 3.0f : 2.0f / 3.0f};
    float q[4];
    if (rgba.x >= p[0]) {
        q[0] = rgba.x, q[1] = p[1], q[2] = p[2], q[3] = p[0];
    } else {
        q[0] = p[0], q[1] = p[1], q[2] = p[3], q[3] = rgba.x;
    }
    // After the two orderings q[0] is the largest channel and the smaller of q[3] and q[1] is the
    // smallest, so c is their spread.
    const float c = q[0] - std::min(q[3], q[1]);
    // q[2] is the hue offset of the winning channel: pure green gives |0 / 6 - 1/3| = 1/3. The
    // epsilon keeps the division finite for greys, where c is 0.
    const float h = std::fabs((q[3] - q[1]) / (6.0f * c + EPSILON_10) + q[2]);
    return {h, c, q[0]};
}

orvik::Vector3 ETColorHelper::CGHUE_to_RGB(float h) {
    auto sat = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {sat(std::fabs(6 * h - 3) - 1), sat(2 - std::fabs(6 * h - 2)), sat(2 - std::fabs(6 * h - 4))};
}

orvik::Vector3 ETColorHelper::CGRGB_to_HSL(const orvik::Vector4& rgba) {
    const orvik::Vector3 hcv = CGRGB_to_HCV(rgba);
    const float l = hcv.z - hcv.y * 0.5f;
    // White has l = 1 and chroma 0; the epsilon turns that 0/0 into saturation 0.
    const float s = hcv.y / (1 - std::fabs(2 * l - 1) + EPSILON_5);
    return {hcv.x, s, l};
}

orvik::Vector3 ETColorHelper::CGHSL_to_RGB(const orvik::Vector3& hsl) {
    const orvik::Vector3 rgb = CGHUE_to_RGB(hsl.x);
    const float c = (1 - std::fabs(2 * hsl.z - 1)) * hsl.y;
    return {(rgb.x - 0.5f) * c + hsl.z, (rgb.y - 0.5f) * c + hsl.z, (rgb.z - 0.5f) * c + hsl.z};
}

orvik::Vector3 ETColorHelper::Clamp(const orvik::Vector3& value, const orvik::Vector3& min, const orvik::Vector3& max) {
    auto one = [](float v, float lo, float hi) {
        // std::clamp is undefined when lo exceeds hi, so this test must come first.
        if (lo > hi)
            throw std::invalid_argument("ETColorHelper::Clamp: the minimum " + std::to_string(lo) +
                                        " is above the maximum " + std::to_string(hi));
        return std::clamp(v, lo, hi);
    };
    return {one(value.x, min.x, max.x), one(value.y, min.y, max.y), one(value.z, min.z, max.z)};
}

}  // namespace ET
