// Bezier arcs through a middle point, line continuation and line crossing of the face-mask
// builders.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "native/face/BezierAssistant.h"

namespace bezier_assistant_test {

using orvik::Vector2;
using orvik::Vector3;
using ZRCoreRender::Algorithm::BezierAssistant;

namespace {

// The tolerance is absolute and applies to x and y separately, so the default 1e-5 suits
// coordinates of a few units, as used here.
void ExpectNear(Vector2 actual, Vector2 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// The arc (0,0) -> (2,0) through (1,1): the unit vectors from (1,1) sum to (0, -sqrt 2) and
// s = 0.5 sqrt(2), so the control point is (1, 2) and B(t) = (2t, 4t(1 - t)).
const Vector2 kA0(0, 0), kA1(1, 1), kA2(2, 0);
// At t = 0.5 this gives (1, 1), which is kA1 itself: the derived control point makes the curve
// pass through the middle point halfway along.
Vector2 ArcAt(float t) { return {2 * t, 4 * t * (1 - t)}; }

}  // namespace

TEST(ExtensionPoint, ContinuesTheLineByTheDistance) {
    struct Case {
        Vector2 p0, p1;
        float distance;
        Vector2 expected;
    };
    // The length of (0,0) -> (1,1), so moving by r2 from p1 covers exactly one more such step, and
    // -r2 lands back on p0.
    const float r2 = std::sqrt(2.0f);
    const Case cases[] = {
        {{0, 0}, {1, 0}, 2, {3, 0}},     // beyond p1
        {{0, 0}, {1, 0}, -2, {-1, 0}},   // back through p0
        {{1, 0}, {0, 0}, 2, {-2, 0}},    // beyond p1 leftwards
        {{1, 0}, {0, 0}, -2, {2, 0}},
        {{0, 0}, {1, 1}, r2, {2, 2}},    // a sloped line
        {{0, 0}, {1, 1}, -r2, {0, 0}},
        {{0, 0}, {1, 0}, 0, {1, 0}},     // distance 0 is p1
        {{0, 0}, {0, 1}, 2, {0, 3}},     // vertical: p1.y + |distance|
        {{0, 0}, {0, 1}, -2, {0, 3}},    //   whatever the sign
        {{0, 5}, {0, 1}, 2, {0, 3}},     //   and the order of the points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p0 (" << c.p0.x << "," << c.p0.y << ") p1 (" << c.p1.x << "," << c.p1.y
                                        << ") d " << c.distance);
        ExpectNear(BezierAssistant::ExtensionPoint(c.p0, c.p1, c.distance), c.expected);
    }
    // The percentage is taken of the distance between the points: 0.5 of length 2 adds 1 beyond x
    // = 2.
    ExpectNear(BezierAssistant::ExtensionPointByPercent({0, 0}, {2, 0}, 0.5f), {3, 0});
}

// The step is 1/count rather than 1/(count - 1), so nine samples run from t = 0 to t = 8/9 and the
// end point is left for whatever follows.
TEST(BezierSampling, NinePointsFromP0WithoutP2) {
    std::vector<Vector2> list{{-7, -7}};  // appended to, not replaced
    BezierAssistant::AddBesierPoints(list, kA0, kA1, kA2, 9, 0, 0);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_TRUE(list[0].Equals({-7, -7}));
    EXPECT_TRUE(list[1].Equals(kA0));
    for (int i = 0; i < 9; ++i) {
        ExpectNear(list[1 + i], ArcAt(i / 9.0f));
        // The last sample, at t = 8/9, is about (1.78, 0.40), some 0.45 away from kA2, so the 0.1
        // bound would catch an end point that was included.
        EXPECT_GT(Vector2::Distance(list[1 + i], kA2), 0.1f);
    }
}

TEST(BezierSampling, ThreeDimensionalListGetsZeroDepth) {
    std::vector<Vector3> list;
    BezierAssistant::AddBesierPoints(list, kA0, kA1, kA2, 4, 0, 0);
    ASSERT_EQ(list.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ExpectNear(list[i].xy(), ArcAt(i / 4.0f));
        EXPECT_EQ(list[i].z, 0.0f);
    }
}

// The last two arguments drop samples at the start and the end without changing the step, and d is
// added to each sample that remains. With count 10, cuts (1, 0) leave t = 0.1 to 0.9 and cuts (0,
// 2) leave t = 0 to 0.7.
TEST(BezierSampling, CutsAndDirection) {
    const Vector2 d(10, -3);
    std::vector<Vector2> list;
    BezierAssistant::AddBesierPointsWithDirection(list, kA0, kA1, kA2, d, 10, 1, 0);
    ASSERT_EQ(list.size(), 9u);
    for (int k = 0; k < 9; ++k) ExpectNear(list[k], ArcAt((k + 1) / 10.0f) + d);

    list.clear();
    BezierAssistant::AddBesierPointsWithDirection(list, kA0, kA1, kA2, d, 10, 0, 2);
    ASSERT_EQ(list.size(), 8u);
    ExpectNear(list.front(), kA0 + d);
    ExpectNear(list.back(), ArcAt(0.7f) + d);

    list.clear();
    // The cuts use up all samples, 5 - 3 - 2 = 0, so nothing is appended.
    BezierAssistant::AddBesierPointsWithDirection(list, kA0, kA1, kA2, d, 5, 3, 2);
    EXPECT_TRUE(list.empty());

    const std::vector<Vector2> got = BezierAssistant::GetBesierPoints(kA0, kA1, kA2, d, 10, 1, 0);
    ASSERT_EQ(got.size(), 9u);
    ExpectNear(got.front(), ArcAt(0.1f) + d);
    // Cuts larger than the count (3 - 2 - 2 = -1) also give an empty list, not an error.
    EXPECT_TRUE(BezierAssistant::GetBesierPoints(kA0, kA1, kA2, d, 3, 2, 2).empty());
}

// The unit vectors from the middle point cancel, so the control point is the middle point. As it
// lies exactly halfway, x(t) = 2t and the samples are evenly spaced.
TEST(BezierSampling, CollinearEvenlySpacedPointsStayOnTheSegment) {
    ExpectNear(BezierAssistant::GetBezierControlPointByMiddlePoint({0, 0}, {1, 0}, {2, 0}), {1, 0});
    std::vector<Vector2> list;
    BezierAssistant::AddBesierPoints(list, {0, 0}, {1, 0}, {2, 0}, 8, 0, 0);
    ASSERT_EQ(list.size(), 8u);
    for (int i = 0; i < 8; ++i) ExpectNear(list[i], {2 * i / 8.0f, 0});
}

TEST(BezierControlPoint, BendsThroughTheMiddlePoint) {
    ExpectNear(BezierAssistant::GetBezierControlPointByMiddlePoint(kA0, kA1, kA2), {1, 2});
    // Coincident p0 and p1: the control point is not finite (callers avoid such input).
    const Vector2 c = BezierAssistant::GetBezierControlPointByMiddlePoint({1, 1}, {1, 1}, {2, 0});
    EXPECT_FALSE(std::isfinite(c.x) && std::isfinite(c.y));
    std::vector<Vector2> list;
    // Cutting the first sample makes list[0] the one at t = 1/4, where the control point has
    // weight 2 * 0.25 * 0.75 = 0.375, so its non-finite value reaches the result. Sampling itself
    // does not throw.
    BezierAssistant::AddBesierPoints(list, {1, 1}, {1, 1}, {2, 0}, 4, 1, 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(std::isfinite(list[0].x) && std::isfinite(list[0].y));
}

// Here n counts the points strictly between the ends, at t = (i + 1) / (n + 1): one sample sits at
// 0.5, three at 0.25, 0.5 and 0.75. A count of zero or below gives an empty list.
TEST(DoubleBezier, InteriorSamplesOnly) {
    EXPECT_TRUE(BezierAssistant::GetDoubleBezier(kA0, {1, 2}, kA2, 0).empty());
    EXPECT_TRUE(BezierAssistant::GetDoubleBezier(kA0, {1, 2}, kA2, -3).empty());
    const auto one = BezierAssistant::GetDoubleBezier(kA0, {1, 2}, kA2, 1);
    ASSERT_EQ(one.size(), 1u);
    ExpectNear(one[0], ArcAt(0.5f));
    const auto three = BezierAssistant::GetDoubleBezier(kA0, {1, 2}, kA2, 3);
    ASSERT_EQ(three.size(), 3u);
    for (int i = 0; i < 3; ++i) ExpectNear(three[i], ArcAt((i + 1) / 4.0f));

    // Through the middle point: the control point (1, 2) is derived, B(0.5) is p1 itself.
    const auto pass = BezierAssistant::GetDoubleBezierPassPoints(kA0, kA1, kA2, 1);
    ASSERT_EQ(pass.size(), 1u);
    ExpectNear(pass[0], kA1);
    // The list overload reads the first three points and ignores the fourth; with fewer than three
    // it throws.
    const auto fromArray = BezierAssistant::GetDoubleBezierPassPoints(std::vector<Vector2>{kA0, kA1, kA2, {9, 9}}, 3);
    ASSERT_EQ(fromArray.size(), 3u);
    ExpectNear(fromArray[1], kA1);
    EXPECT_THROW(BezierAssistant::GetDoubleBezierPassPoints(std::vector<Vector2>{kA0, kA1}, 1), std::invalid_argument);
}

// Crossing treats its arguments as endless lines: (4, 3) lies beyond the second pair, whose x ends
// at 2. The rotation helper returns a unit vector, turned counterclockwise for a positive angle.
TEST(LineGeometry, CrossingAndRotation) {
    // y = x and y = 2 - x cross at (1, 1).
    ExpectNear(BezierAssistant::GetCrossPoint({0, 0}, {2, 2}, {0, 2}, {2, 0}), {1, 1});
    // y = 3 and y = 0.5 x + 1 cross at (4, 3).
    ExpectNear(BezierAssistant::GetCrossPoint({-1, 3}, {5, 3}, {0, 1}, {2, 2}), {4, 3});
    ExpectNear(BezierAssistant::GetVeticalVector({2, 0}, 3.14159265f / 2), {0, 1});
    // Angle 0 leaves just the normalisation, (3, 4) / 5.
    ExpectNear(BezierAssistant::GetVeticalVector({3, 4}, 0), {0.6f, 0.8f});
}

}  // namespace bezier_assistant_test
