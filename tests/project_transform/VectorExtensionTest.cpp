/*
 * Checks the vector helpers with tables of hand-computed cases: conversion to integers, fitting
 * sizes to a side length, and plane geometry. A last test splits a composed matrix back into
 * translation, rotation and scale. The tests share no state, and the expected numbers also fix the
 * edge cases, such as ties, zero sides, values beyond the integer range and mirrored axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestMath.h"
#include "common/MathfEx.h"
#include "common/VectorExtension.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace vector_extension_test {

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector2Int;
using orvik::Vector3;
using orvik::Vector4;
using testmath::Near;

TEST(VectorExtension, ToVectorIntRoundsTiesToEvenOrFloors) {
    struct Case {
        Vector2 in;
        bool round;
        Vector2Int expected;
    };
    // With rounding on, a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where
    // adding a half and flooring would give 3 and 4. With it off, values go down and not toward
    // zero, so -0.01 becomes -1.
    const Case cases[] = {
        {{2.5f, 3.5f}, true, {2, 4}},     {{-2.5f, 0.5f}, true, {-2, 0}},  {{-2.5f, 0.5f}, false, {-3, 0}},
        {{1.4999f, 1.5001f}, true, {1, 2}}, {{-1.5f, 7.99f}, true, {-2, 8}}, {{7.99f, -0.01f}, false, {7, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VectorExtension::ToVectorInt(c.in, c.round), c.expected) << c.in << " round=" << c.round;
    }
    // Outside the 32-bit range the conversion saturates instead of overflowing.
    const Vector2Int big = VectorExtension::ToVectorInt({1e20f, std::numeric_limits<float>::quiet_NaN()}, true);
    EXPECT_EQ(big.x, std::numeric_limits<int>::max());
    // NaN has no nearest integer and gives 0.
    EXPECT_EQ(big.y, 0);
}

TEST(VectorExtension, SizeWithMaxSideLength) {
    struct Case {
        Vector2 size;
        float max;
        Vector2 expected;
    };
    // The longer side is brought down to the limit and the other follows: 3000 * 1920 / 4000 =
    // 1440. Sizes within the limit are not enlarged, and a size with a zero side comes back
    // unchanged even when the other side is over the limit.
    const Case cases[] = {
        {{4000, 3000}, 1920, {1920, 1440}}, {{3000, 4000}, 1920, {1440, 1920}}, {{0, 500}, 100, {0, 500}},
        {{500, 0}, 100, {500, 0}},          {{1000, 1000}, 500, {500, 500}},    {{800, 600}, 1920, {800, 600}},
        {{1920, 1080}, 1920, {1920, 1080}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(VectorExtension::SizeWithMaxSideLength(c.size, c.max), c.expected)) << c.size << " max " << c.max;
    }
    // The integer form truncates toward zero: 999 * 333 / 1000 = 332.67 -> 332 (rounding would give 333).
    EXPECT_EQ(VectorExtension::IntSizeWithMaxSideLength({999, 1000}, 333), Vector2Int(332, 333));
}

TEST(VectorExtension, SizeWithMinSideAndFixedMaxSide) {
    // The shorter side is raised to the minimum: 200 / 100 = 2, so 400 becomes 800. A size whose
    // shorter side is already long enough stays, and so does one with a zero side, for which that
    // ratio does not exist.
    EXPECT_TRUE(Near(VectorExtension::SizeWithMinSideLength({100, 400}, 200), {200, 800}));
    EXPECT_TRUE(Near(VectorExtension::SizeWithMinSideLength({400, 100}, 200), {800, 200}));
    EXPECT_TRUE(Near(VectorExtension::SizeWithMinSideLength({300, 400}, 200), {300, 400}));
    EXPECT_TRUE(Near(VectorExtension::SizeWithMinSideLength({0, 400}, 200), {0, 400}));
    // The fixed form scales up as well as down.
    EXPECT_TRUE(Near(VectorExtension::SizeWithFixedMaxSideLength({100, 50}, 400), {400, 200}));
    // The factor is 1000 / 4000 = 0.25, set by the longer side.
    EXPECT_TRUE(Near(VectorExtension::SizeWithFixedMaxSideLength({2000, 4000}, 1000), {500, 1000}));
}

TEST(VectorExtension, FitToLongestSide) {
    struct Case {
        Vector2 size;
        float max;
        Vector2 expected;
    };
    // Only the longer side decides, and sizes are only reduced: 100 x 400 is scaled by 100 / 400
    // to 25 x 100, while 50 x 60 stays as it is.
    const Case cases[] = {
        {{200, 100}, 100, {100, 50}}, {{50, 100}, 100, {50, 100}}, {{50, 60}, 100, {50, 60}},
        {{100, 400}, 100, {25, 100}}, {{300, 300}, 100, {100, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(VectorExtension::maxFitTo(c.size, c.max), c.expected)) << c.size << " max " << c.max;
    }
    // The vector form uses the larger component.
    EXPECT_TRUE(Near(VectorExtension::maxFitTo({400, 200}, Vector2(50, 100)), {100, 50}));
    // The smaller of the two ratios is used, here 100 / 400 = 0.25 and not 100 / 200 = 0.5, so
    // that both sides fit.
    EXPECT_TRUE(Near(VectorExtension::bestFitTo({400, 200}, {100, 100}), {100, 50}));
    EXPECT_TRUE(Near(VectorExtension::bestFitTo({200, 400}, {100, 100}), {50, 100}));
}

TEST(VectorExtension, EvenSizesAndSmallHelpers) {
    EXPECT_EQ(VectorExtension::AdapterForEven({1081, 1921}), Vector2Int(1080, 1920));
    // Odd values move toward zero, so -3 becomes -2 and not -4.
    EXPECT_EQ(VectorExtension::AdapterForEven({-3, 4}), Vector2Int(-2, 4));
    EXPECT_TRUE(Near(VectorExtension::FloorToRatio({123.4f, 5.6f}, {7, 8}, 3.0f), {123.4f, 5.6f}));
    // The comparison is signed: 3 is the largest although -7 has the greater magnitude.
    EXPECT_EQ(VectorExtension::LargestElement(Vector2(3, -7)), 3.0f);
    EXPECT_EQ(VectorExtension::SmallestElement(Vector2Int(3, -7)), -7);
    EXPECT_TRUE(Near(VectorExtension::zw(Vector4(1, 2, 3, 4)), {3, 4}));
    EXPECT_TRUE(Near(VectorExtension::xyz(Vector4(1, 2, 3, 4)), {1, 2, 3}));
    EXPECT_TRUE(Near(VectorExtension::MultipliedBy({2, 3}, {4, -5}), {8, -15}));
}

TEST(VectorExtension, Geometry) {
    EXPECT_FLOAT_EQ(VectorExtension::DistanceOfPoint({0, 0}, {3, 4}), 5.0f);
    // Distance from (0, 5) to the line through (0, 0) and (10, 0), and to the diagonal y = x.
    EXPECT_NEAR(VectorExtension::DistanceOfSegDist({0, 5}, {0, 0}, {10, 0}), 5.0f, 1e-5f);
    // The foot of the perpendicular from (2, 0) is (1, 1), which leaves a distance of sqrt(1 + 1).
    EXPECT_NEAR(VectorExtension::DistanceOfSegDist({2, 0}, {0, 0}, {1, 1}), std::sqrt(2.0f), 1e-5f);
    // The angle is in radians and does not depend on the vectors' lengths; RotateWithPoint below
    // takes degrees.
    EXPECT_NEAR(VectorExtension::AngleOfVector({1, 0}, {0, 2}), 1.5707964f, 1e-5f);
    // Counter-clockwise about the centre.
    EXPECT_TRUE(Near(VectorExtension::RotateWithPoint({2, 1}, {1, 1}, 90), {1, 2}, 1e-5f));
    EXPECT_TRUE(Near(VectorExtension::RotateWithPoint({2, 1}, {1, 1}, 180), {0, 1}, 1e-5f));
}

TEST(MathfEx, SplitsTranslationRotationScale) {
    const Vector3 t(12, -3, 40);
    const Quaternion r = Quaternion::Euler(20, 75, -130);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, {2, 3, 4});
    using QRVD_RenderEngineBase::MathfEx;
    EXPECT_TRUE(Near(MathfEx::GetT(m), t));
    EXPECT_TRUE(Near(MathfEx::GetS(m), {2, 3, 4}));
    // The uneven scale (2, 3, 4) must be divided out before the rotation is read from the axes.
    // The absolute value accepts either sign of the quaternion, as both stand for the same
    // rotation.
    EXPECT_GT(std::fabs(Quaternion::Dot(MathfEx::GetR(m), r)), 1.0f - 1e-5f);
    // A mirrored axis shows as a positive scale.
    EXPECT_TRUE(Near(MathfEx::GetS(Matrix4x4::TRS(t, r, {-2, 3, 4})), {2, 3, 4}));
}

}  // namespace vector_extension_test
