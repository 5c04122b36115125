/*
 * Compares vectors and matrices entry by entry within a tolerance and, on a mismatch, returns a
 * failure that prints both values.
 */
#pragma once
// Tolerant comparisons of the math types for the geometry tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace testmath {

// The tolerance is absolute for each component, so callers widen it for large coordinates. A NaN
// component makes its comparison false and is reported as a difference.
inline ::testing::AssertionResult Near(const orvik::Vector3& a, const orvik::Vector3& b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " differs from " << b << " by more than " << tol;
}

inline ::testing::AssertionResult Near(const orvik::Vector2& a, const orvik::Vector2& b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " differs from " << b << " by more than " << tol;
}

inline ::testing::AssertionResult Near(const orvik::Matrix4x4& a, const orvik::Matrix4x4& b, float tol = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        // Relative for large entries (translations of thousands of pixels).
        const float scale = std::fmax(1.0f, std::fmax(std::fabs(a[i]), std::fabs(b[i])));
        // An entry of 2000 may differ by 0.2 at the default tolerance, one below 1 by 0.0001. The
        // negated form makes a NaN entry fail; a plain > would let it pass.
        if (!(std::fabs(a[i] - b[i]) <= tol * scale))
            return ::testing::AssertionFailure() << "entry " << i << ":\n" << a << "\ndiffers from\n" << b;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testmath
