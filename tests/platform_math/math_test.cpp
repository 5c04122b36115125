/*
 * Pins down the conventions of the math library: rounding, tolerances, handedness, multiplication
 * order, storage layout and clip space. Most tests walk a table of inputs with results worked out
 * by hand. M3 with Rx, Ry and Rz gives a separate reference for Euler rotations, and the
 * ExpectNear overloads compare vectors and matrices element by element. Later tests build on
 * earlier rules: the matrix tests use quaternions, and the camera test combines a view with a
 * projection. The tests share no mutable state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace orvik::math_test {
namespace {

// Double precision keeps the error of the reference matrices far below the float tolerances used
// in the comparisons.
constexpr double kPi = 3.14159265358979323846;

// 3x3 rotation matrices about the fixed axes, written out independently of the library.
struct M3 {
    // Indexed as row, then column, matching the (r, c) accessor of Matrix4x4 in the comparison.
    double a[3][3];
    M3 operator*(const M3& b) const {
        // Must start at zero because the loops below accumulate into it.
        M3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) r.a[i][j] += a[i][k] * b.a[k][j];
        return r;
    }
    Vector3 operator*(const Vector3& v) const {
        return {float(a[0][0] * v.x + a[0][1] * v.y + a[0][2] * v.z), float(a[1][0] * v.x + a[1][1] * v.y + a[1][2] * v.z),
                float(a[2][0] * v.x + a[2][1] * v.y + a[2][2] * v.z)};
    }
};
// At 90 degrees the third column is (0, -1, 0), so forward turns to down, as the Euler table
// expects.
M3 Rx(double deg) {
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
// The minus sign sits in the bottom row, unlike the other two axes. At 90 degrees forward becomes
// (1, 0, 0), which is right.
M3 Ry(double deg) {
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
// At 90 degrees the first column is (0, 1, 0), so right turns to up.
M3 Rz(double deg) {
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// The tolerance is absolute and applies to each component separately. A tolerance of 0 demands
// equal values, and a NaN component fails.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, tol) << what << " got " << a << " want " << b;
    EXPECT_NEAR(a.y, b.y, tol) << what << " got " << a << " want " << b;
    EXPECT_NEAR(a.z, b.z, tol) << what << " got " << a << " want " << b;
}

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tol, const std::string& what = {}) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), tol) << what << " at (" << r << "," << c << ")\n" << a << "\nvs\n" << b;
}

// ---- Mathf ----------------------------------------------------------------------------------

TEST(Mathf, RoundToIntTiesGoToEven) {
    // Adding 0.5 and taking the floor would fail here: 2.5 would give 3, and 0.49999997f + 0.5f
    // rounds up to 1.0f before the floor. 1e9 is exactly representable as a float.
    const struct { float in; int out; } cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {0.49999997f, 0}, {2.6f, 3}, {-2.6f, -3}, {-0.4f, 0}, {1e9f, 1000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, FloorCeilAndSaturation) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // Converting an out-of-range float to int is undefined in C++, so the helpers must clamp to
    // the int limits first. NaN has no nearest limit and maps to 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, ApproximatelyIsRelativeForLargeAndTightNearZero) {
    // The tolerance grows with the operands: a gap of 0.5 is accepted at 1e6 but 2.0 is not. Next
    // to zero a relative tolerance shrinks to nothing, leaving a floor of a few denormal steps,
    // which lets 5e-45 pass and rejects 1e-40.
    const struct { float a, b; bool eq; } cases[] = {
        {1.0f, 1.0f + 5e-7f, true},   {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},   {0.0f, 0.0f, true},       {0.0f, 5e-45f, true}, {0.0f, 1e-40f, false},
        {0.0f, 1e-30f, false},        {-1.0f, 1.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.eq) << c.a << " vs " << c.b;
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // Negative input wraps upwards into the range; std::fmod would return -10 here.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    // The value climbs to 2 and falls back over a period of 4. Thus 3 is one step down from the
    // top, and 5 is one step into the next climb.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    // Takes the short way across 0 degrees, with the sign giving the direction: 350 to 10 is +20,
    // not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // Zero counts as positive, so the result is 1 or -1 for both of these inputs and not 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A step larger than the remaining distance stops at the target instead of reaching 12.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // With t = 0.25, t * t * (3 - 2t) is 0.0625 * 2.5 = 0.15625, which is then scaled by 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal end points would divide by zero, so the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
}

// ---- vectors and colours --------------------------------------------------------------------

TEST(Vector, EqualityIsApproximateAndEqualsIsExact) {
    const Vector3 a(1, 2, 3);
    // About 1e-6 away from a, which operator== accepts and Equals rejects. A gap of 1e-4 is
    // already too large for operator==.
    const Vector3 close(1.000001f, 2, 3);
    EXPECT_TRUE(a == close);
    EXPECT_FALSE(a.Equals(close));
    EXPECT_TRUE(a != Vector3(1.0001f, 2, 3));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000001f));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.001f));
}

TEST(Vector, GeometryOperations) {
    // Equals is exact, so the cross product must yield (0, 0, 1) without rounding error.
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    ExpectNear(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f}, 1e-7f);
    // A vector this short normalizes to zero instead of being scaled up to unit length, so callers
    // cannot rely on a unit result for tiny input.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized().Equals(Vector3::zero));
    EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {4, 5, 6}).Equals({4, 10, 18}));
    EXPECT_TRUE(Vector3::Min({1, 5, 3}, {4, 2, 6}).Equals({1, 2, 3}));
    EXPECT_TRUE(Vector3::Max({1, 5, 3}, {4, 2, 6}).Equals({4, 5, 6}));
    {
        // A NaN component yields the other argument's, as std::fmin / std::fmax do.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const Vector3 lo = Vector3::Min({nan, 1, nan}, {2, nan, nan});
        const Vector3 hi = Vector3::Max({nan, 1, 7}, {2, nan, 3});
        EXPECT_EQ(lo.x, 2.0f);
        EXPECT_EQ(lo.y, 1.0f);
        // NaN survives only where both arguments have it, as in z here.
        EXPECT_TRUE(std::isnan(lo.z));
        EXPECT_EQ(hi.x, 2.0f);
        EXPECT_EQ(hi.y, 1.0f);
        EXPECT_EQ(hi.z, 7.0f);
    }
    // A factor of 2 is clamped to 1 and gives the end point, not (4, 8, 12).
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f).Equals({2, 4, 6}));
    EXPECT_TRUE(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 0.5f).Equals({1, 2, 3}));
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::up), 90.0f, 1e-4f);
    // Rounding follows the ties-to-even rule of Mathf, so 2.5 gives 2. The floor goes towards
    // minus infinity, so -2.5 gives -3.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -2.5f}), Vector2Int(2, -2));
    EXPECT_EQ(Vector2Int::FloorToInt({-2.5f, 0.5f}), Vector2Int(-3, 0));
}

TEST(Color, ByteConversionRoundsAndRoundTrips) {
    // 0.5 * 255 = 127.5 rounds to 128, where truncation would give 127; 0.2 * 255 is 51.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 0.2f)), Color32(255, 128, 0, 51));
    // Channels outside 0 to 1 are clamped before the conversion, so 2.0 and -1.0 become 255 and 0
    // instead of wrapping.
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.999f, 1.0f)), Color32(255, 0, 255, 255));
    // Runs through all 256 byte values, since a rounding error could hit just a few of them.
    for (int v = 0; v < 256; ++v) {
        const Color32 c(uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), uint8_t(v));
        EXPECT_EQ(Color32(Color(c)), c) << v;
    }
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.25f).Equals(Color(0.25f, 0.25f, 0.25f, 1.0f)));
}

// ---- rotations ------------------------------------------------------------------------------

// By hand: (0.5, 0.25, 0.4) has value 0.5, saturation (0.5 - 0.25) / 0.5 = 0.5 and hue
// (5 + (0.5 - 0.4) / 0.25) / 6 = 0.9 (magenta side of red); (0.3, 0.25, 0.5) is hue 0.7 at the same
// saturation and value.
TEST(Color, HsvRoundTripsAndTheHueCountsWithinTheTurn) {
    // Starting at -1 shows that RGBToHSV writes all three outputs.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(Color(0.5f, 0.25f, 0.4f), h, s, v);
    EXPECT_NEAR(h, 0.9f, 1e-6f);
    EXPECT_NEAR(s, 0.5f, 1e-6f);
    EXPECT_NEAR(v, 0.5f, 1e-6f);
    // For grey the largest and smallest channels are equal, so the hue formula would divide by
    // zero. Hue and saturation are defined as 0.
    Color::RGBToHSV(Color(0.3f, 0.3f, 0.3f), h, s, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_NEAR(v, 0.3f, 1e-7f);
    struct Case {
        float h, s, v, r, g, b;
    };
    // Only the fraction of the hue counts: -0.3 becomes 0.7 and -6.1 becomes 0.9. A NaN or
    // infinite hue acts like 0, giving red. Value is not limited, so v = 2 and s = 0.5 yield a
    // smallest channel of 2 * (1 - 0.5) = 1.
    const Case cases[] = {
        {0.7f, 0.5f, 0.5f, 0.3f, 0.25f, 0.5f},
        {-0.3f, 0.5f, 0.5f, 0.3f, 0.25f, 0.5f},   // a turn off
        {-6.1f, 0.5f, 0.5f, 0.5f, 0.25f, 0.4f},   // seven turns off hue 0.9
        {3.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},     // whole turns: red
        {0.5f, 0.5f, 2.0f, 1.0f, 2.0f, 2.0f},     // not clamped
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const Color got = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.r, 1e-5f) << c.h;
        EXPECT_NEAR(got.g, c.g, 1e-5f) << c.h;
        EXPECT_NEAR(got.b, c.b, 1e-5f) << c.h;
        EXPECT_EQ(got.a, 1.0f);
    }
}

TEST(Quaternion, EulerTurnsBasisVectorsLikeTheLeftHandedRuntime) {
    // The combined rows tell the orders apart. For {90, 0, 90}, z takes right to up and x then
    // takes up to forward; with x first, right would stay put and end at up.
    const struct { Vector3 euler; Vector3 in; Vector3 out; } cases[] = {
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{90, 0, 0}, Vector3::up, Vector3::forward},
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, 90, 0}, Vector3::right, Vector3::back},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 0, 90}, Vector3::up, Vector3::left},
        // Combined angles: z applies first, then x, then y.
        {{90, 90, 0}, Vector3::right, Vector3::back},
        {{0, 90, 90}, Vector3::right, Vector3::up},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * c.in, c.out, 1e-6f, "Euler" + ::testing::PrintToString(c.euler));
        // Repeats the check through the matrix, so the two ways of applying a rotation cannot
        // drift apart.
        ExpectNear(Matrix4x4::Rotate(q).MultiplyVector(c.in), c.out, 1e-6f, "matrix of Euler");
    }
}

TEST(Quaternion, EulerMatchesHandComposedRyRxRz) {
    const Vector3 angles[] = {{30, 40, 50}, {-75, 10, 200}, {12, 300, 7}, {89, 45, -45}};
    for (const Vector3& e : angles) {
        // The rightmost factor acts first on a column vector, which gives the order z, x, y.
        const M3 expected = Ry(e.y) * Rx(e.x) * Rz(e.z);
        const Matrix4x4 got = Matrix4x4::Rotate(Quaternion::Euler(e));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(got(r, c), expected.a[r][c], 2e-6) << e << " (" << r << "," << c << ")";
    }
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    // The results lie in 0 to 360, so -30 comes back as 330. An x of 100 degrees turns into 80
    // with half turns about y and z, which is the same rotation.
    const struct { Vector3 in; Vector3 out; } cases[] = {
        {{30, 40, 50}, {30, 40, 50}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-30, -40, -50}, {330, 320, 310}},
        {{10, 200, 300}, {10, 200, 300}},
        {{370, 0, 0}, {10, 0, 0}},
        {{45, 135, 270}, {45, 135, 270}},
        // x beyond 90 degrees is expressed the other way round.
        {{100, 0, 0}, {80, 180, 180}},
    };
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Compare on the circle: 359.9999 and 0 are the same angle.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 2e-3f) << c.in << " -> " << e;
            EXPECT_GE(e[i], 0.0f);
            // The upper bound is strict. A tiny negative angle plus 360 can round to exactly 360
            // in float and must not be returned as such.
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(Quaternion, EulerAnglesAtThePoleKeepTheRotation) {
    // At x = 90 or -90 the y and z turns share an axis, so only their combination can be
    // recovered. With z fixed at 0, (90, 30, 20) corresponds to y = 30 - 20 = 10, and (-90, 10,
    // 70) to y = 10 + 70 = 80.
    for (const Vector3 in : {Vector3(90, 30, 20), Vector3(-90, 10, 70)}) {
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        // The tolerance is wider here because the arcsine is steepest at the pole and magnifies
        // float rounding.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, in.x), 0.0f, 1e-2f) << e;
        EXPECT_EQ(e.z, 0.0f);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.05f) << e;
    }
}

TEST(Quaternion, AxisLookSlerpAndInverse) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right, 1e-6f);
    // A zero axis defines no direction, so the result is the identity instead of NaN.
    EXPECT_TRUE(Quaternion::AngleAxis(30, {0, 0, 0}) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::right, Vector3::up) == Quaternion::Euler(0, 90, 0));
    const Quaternion look = Quaternion::LookRotation({1, 1, 1}, Vector3::up);
    ExpectNear(look * Vector3::forward, Vector3(1, 1, 1).normalized(), 1e-6f);
    EXPECT_NEAR(Vector3::Dot(look * Vector3::right, Vector3::up), 0.0f, 1e-6f);  // right stays horizontal
    // Up parallel to forward still yields a rotation taking forward onto the direction.
    ExpectNear(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up, 1e-6f);
    // A zero direction likewise falls back to the identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);

    const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 90, 0);
    // Halfway between 10 and 90 degrees about the same axis is 50.
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 50, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    // The shorter arc is taken even when b is given with the opposite sign.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // A quaternion and its negative describe the same rotation. Without a sign check the blend
    // would travel 280 degrees backwards, and its midpoint would lie 180 degrees from the expected
    // one.
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 50, 0)), 1e-2f);

    const Quaternion q = Quaternion::Euler(30, 40, 50);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity);
    // Rotating and then undoing the rotation must return the vector, which also ties Inverse to
    // the vector product.
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0, 60)), 60.0f, 1e-3f);
    // The product applies the right operand first.
    ExpectNear((Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90)) * Vector3::right, Vector3::up, 1e-6f);
}

// ---- matrices ---------------------------------------------------------------------------------

TEST(Matrix4x4, StorageIsColumnMajorWithRowColumnAccessors) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // An element sits at column * 4 + row, so the translation in column 3 fills 12, 13 and 14.
    EXPECT_EQ(t.data()[12], 1.0f);
    EXPECT_EQ(t.data()[13], 2.0f);
    EXPECT_EQ(t.data()[14], 3.0f);
    EXPECT_EQ(t.m03(), 1.0f);
    EXPECT_EQ(t.m13(), 2.0f);
    EXPECT_EQ(t(2, 3), 3.0f);
    EXPECT_TRUE(t.GetColumn(3).Equals({1, 2, 3, 1}));
    EXPECT_TRUE(t.GetRow(0).Equals({1, 0, 0, 1}));
    t.SetColumn(1, {5, 6, 7, 8});
    EXPECT_EQ(t.m21(), 7.0f);
    // Row 2 of column 1 is index 1 * 4 + 2 = 6, the same element that m21 reads.
    EXPECT_EQ(t[6], 7.0f);
    // A default-constructed matrix is all zeros, not the identity, so code that builds on one must
    // set every element it needs.
    EXPECT_TRUE(Matrix4x4().Equals(Matrix4x4::zero));
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
}

TEST(Matrix4x4, TrsEqualsComposedProductAndAppliesScaleRotationTranslationInOrder) {
    const Vector3 p(3, -2, 5), s(2, 3, 4);
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    const Matrix4x4 trs = Matrix4x4::TRS(p, q, s);
    // Scale acts first and translation last, so the position is neither scaled nor rotated.
    ExpectNear(trs, Matrix4x4::Translate(p) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(s), 1e-6f);
    const Vector3 v(1, -1, 0.5f);
    ExpectNear(trs.MultiplyPoint3x4(v), p + q * Vector3::Scale(s, v), 1e-5f);
    // The two agree because an affine matrix leaves w at 1; projections need the divide by w that
    // MultiplyPoint performs.
    ExpectNear(trs.MultiplyPoint(v), trs.MultiplyPoint3x4(v), 1e-5f);
    // Directions ignore the translation, so p is absent from the expected value.
    ExpectNear(trs.MultiplyVector(v), q * Vector3::Scale(s, v), 1e-5f);
    // In A * B, B applies first.
    ExpectNear((Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 2, 2})).MultiplyPoint({1, 1, 1}), {3, 2, 2}, 0);
    // Translating first gives x = (1 + 1) * 2 = 4, whereas scaling first gave 1 * 2 + 1 = 3.
    ExpectNear((Matrix4x4::Scale({2, 2, 2}) * Matrix4x4::Translate({1, 0, 0})).MultiplyPoint({1, 1, 1}), {4, 2, 2}, 0);
}

TEST(Matrix4x4, DecomposesTranslationRotationAndScale) {
    // The last row has a negative determinant, and the decomposition must put the minus sign on x
    // for the scale and rotation to match the input.
    const struct { Vector3 p; Vector3 euler; Vector3 s; } cases[] = {
        {{3, -2, 5}, {30, 40, 50}, {2, 3, 4}},
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 1, 1}, {10, 200, 300}, {0.5f, 0.25f, 8}},
        {{-4, 0, 2}, {80, 0, 0}, {-2, 3, 4}},  // mirrored x
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.p, q, c.s);
        EXPECT_TRUE(m.ValidTRS()) << c.euler;
        ExpectNear(m.lossyScale(), c.s, 1e-5f, "scale");
        ExpectNear(m.GetColumn(3).xyz(), c.p, 0, "translation");
        EXPECT_LT(Quaternion::Angle(m.rotation(), q), 0.05f) << c.euler;
        // Rebuilding from the three parts checks that they fit together, beyond being right one by
        // one.
        ExpectNear(Matrix4x4::TRS(m.GetColumn(3).xyz(), m.rotation(), m.lossyScale()), m, 1e-5f, "rebuilt");
    }
    Matrix4x4 shear = Matrix4x4::identity;
    // Columns 0 and 1 are no longer perpendicular, their dot product being 0.5, so no rotation and
    // scale can produce this matrix. A perspective matrix fails because its bottom row is not (0,
    // 0, 0, 1).
    shear.m01() = 0.5f;
    EXPECT_FALSE(shear.ValidTRS());
    EXPECT_FALSE(Matrix4x4::Perspective(60, 1, 0.1f, 10).ValidTRS());
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentityAndSingularGivesZero) {
    Matrix4x4 general;
    const float values[16] = {2, 0.5f, -1, 0, 1, 3, 0.25f, 0.1f, 0, -2, 4, 0.3f, 5, 1, -3, 1};
    // The flat index runs down the columns, so the first four values form column 0, not row 0.
    for (int i = 0; i < 16; ++i) general[i] = values[i];
    const Matrix4x4 cases[] = {
        Matrix4x4::identity,
        Matrix4x4::TRS({3, -2, 5}, Quaternion::Euler(30, 40, 50), {2, 3, 4}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10),
        general,
    };
    for (const Matrix4x4& m : cases) {
        // Both products are tested, with a tolerance loose enough for the wide depth range of the
        // perspective case.
        ExpectNear(m.inverse() * m, Matrix4x4::identity, 1e-4f, "inverse * m");
        ExpectNear(m * m.inverse(), Matrix4x4::identity, 1e-4f, "m * inverse");
    }
    EXPECT_NEAR(general.determinant(), general.transpose().determinant(), 1e-4f);
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-6f);

    Matrix4x4 singular = general;
    // Column 2 is now twice column 0, so the determinant is zero. The inverse reports this as the
    // zero matrix, which callers can test for, instead of infinities.
    singular.SetColumn(2, singular.GetColumn(0) * 2.0f);
    EXPECT_TRUE(singular.inverse().Equals(Matrix4x4::zero));
    EXPECT_TRUE(Matrix4x4::zero.inverse().Equals(Matrix4x4::zero));
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToGlClipSpace) {
    const float fov = 60, aspect = 16.0f / 9.0f, n = 0.3f, f = 1000;
    const Matrix4x4 proj = Matrix4x4::Perspective(fov, aspect, n, f);
    // Half the height of the view at distance 1. At distance 10 the top edge is therefore at 10 *
    // t, and the side edge at that times the aspect.
    const float t = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // View space looks along -z, and depth runs from -1 at the near plane to 1 at the far plane.
    // At distance 10, clip z is 10.0060 - 0.6002 = 9.4058; dividing by w = 10 gives 0.94058, so
    // depth is far from linear.
    const struct { Vector3 view; Vector3 ndc; float tol; } persp[] = {
        {{0, 0, -n}, {0, 0, -1}, 1e-5f},
        {{0, 0, -f}, {0, 0, 1}, 1e-3f},
        {{0, 10 * t, -10}, {0, 1, 0.94058f}, 1e-3f},
        {{-10 * t * aspect, -5 * t, -10}, {-1, -0.5f, 0.94058f}, 1e-3f},
    };
    for (const auto& c : persp) ExpectNear(proj.MultiplyPoint(c.view), c.ndc, c.tol, "perspective");

    const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
    ExpectNear(ortho.MultiplyPoint({2, 1, -0.1f}), {1, 1, -1}, 1e-6f, "ortho near corner");
    ExpectNear(ortho.MultiplyPoint({-2, -1, -10}), {-1, -1, 1}, 1e-6f, "ortho far corner");
    // Orthographic depth is linear, so the midpoint (0.1 + 10) / 2 = 5.05 maps to 0.
    ExpectNear(ortho.MultiplyPoint({0, 0, -5.05f}), {0, 0, 0}, 1e-6f, "ortho centre");
}

TEST(Matrix4x4, CameraViewNegatesZOfTheInverseWorldMatrix) {
    // A camera 10 units behind the origin looking along +z, turned 90 degrees to look along +x.
    const Matrix4x4 cam = Matrix4x4::TRS({0, 0, -10}, Quaternion::identity, Vector3::one);
    const Matrix4x4 view = Matrix4x4::CameraViewMatrix(cam);
    // The inverse world matrix puts the origin at z = 10. Negating z gives -10, which suits a
    // projection that looks along -z.
    ExpectNear(view.MultiplyPoint({0, 0, 0}), {0, 0, -10}, 1e-6f, "in front");
    ExpectNear(view.MultiplyPoint({1, 2, 0}), {1, 2, -10}, 1e-6f, "right and up stay right and up");
    // The view acts first and the projection second. Positive x and y show that the change of z
    // sign does not mirror the picture.
    const Vector3 ndc = (Matrix4x4::Perspective(60, 1, 0.3f, 100) * view).MultiplyPoint({1, 2, 0});
    EXPECT_GT(ndc.x, 0.0f);
    EXPECT_GT(ndc.y, 0.0f);

    // LookAt returns the camera's world matrix, not a view matrix, so it goes through
    // CameraViewMatrix below before points are transformed.
    const Matrix4x4 turned = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up);
    ExpectNear(turned.MultiplyVector(Vector3::forward), Vector3::right, 1e-6f, "LookAt forward");
    ExpectNear(turned.MultiplyVector(Vector3::up), Vector3::up, 1e-6f, "LookAt up");
    ExpectNear(Matrix4x4::CameraViewMatrix(turned).MultiplyPoint({5, 0, 0}), {0, 0, -5}, 1e-5f, "looked-at point");
}

TEST(Rect, EdgesAndContainment) {
    const Rect r(1, 2, 3, 4);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    // The centre is 1 + 3 / 2 = 2.5 and 2 + 4 / 2 = 4.
    EXPECT_TRUE(r.center().Equals({2.5f, 4.0f}));
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_FALSE(r.Contains({4, 3}));  // max edge is outside
    EXPECT_TRUE(r.Overlaps(Rect::MinMaxRect(3.5f, 5.5f, 10, 10)));
    // The rectangles touch at x = 4 without sharing any area, which does not count as overlap.
    EXPECT_FALSE(r.Overlaps(Rect::MinMaxRect(4, 0, 10, 10)));
    const RectInt ri(0, 0, 8, 8);
    EXPECT_TRUE(ri.Contains({7, 7}));
    // The same half-open rule holds for integers: a width of 8 from 0 covers 0 to 7, so adjacent
    // rectangles do not both claim an edge cell.
    EXPECT_FALSE(ri.Contains({8, 0}));
}

}  // namespace
}  // namespace orvik::math_test
