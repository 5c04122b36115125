// Path data: number scanning, command execution, curve flattening, arcs and thinning.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "project_transform/TestMath.h"
#include "shapes/ZR_ShapeHelper.h"

namespace shape_path_data_test {

using orvik::Vector2;
using orvik::Vector3;
using ZRCoreRender::Shape::ZR_ShapeHelper;

namespace {

::testing::AssertionResult SamePoints(const std::vector<Vector3>& got, const std::vector<Vector3>& want,
                                      float tol = 1e-4f) {
    if (got.size() != want.size()) {
        return ::testing::AssertionFailure() << got.size() << " points, expected " << want.size();
    }
    for (size_t i = 0; i < got.size(); ++i) {
        auto near = testmath::Near(got[i], want[i], tol);
        if (!near) return ::testing::AssertionFailure() << "point " << i << ": " << near.message();
    }
    return ::testing::AssertionSuccess();
}

std::vector<Vector3> Parse(const std::string& d, float threshold, int partCount) {
    ZR_ShapeHelper::mThreshold = threshold;
    ZR_ShapeHelper::mPartCount = partCount;
    return ZR_ShapeHelper::svgPointsToEngine_path(d);
}

// ---- Number scanning ---------------------------------------------------------------------------

struct ArgsCase {
    const char* text;
    std::vector<float> numbers;
};

TEST(ShapeParseArgs, ScansNumbersOfOneCommand) {
    const ArgsCase cases[] = {
        {"1.5.5", {1.5f, 0.5f}},
        {"1-2", {1.0f, -2.0f}},
        {"1e-2", {0.01f}},
        {"1E5", {100000.0f}},  // "E" is an exponent mark like "e"
        {"1e+2 3", {100.0f, 3.0f}},
        {" 3,4\t-5 ", {3.0f, 4.0f, -5.0f}},
        {"-.5-.5", {-0.5f, -0.5f}},
        {"+2", {2.0f}},
        {"", {}},
        {" , ", {}},
    };
    for (const ArgsCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<float> numbers(32);
        int numArgs = -1;
        ZR_ShapeHelper::ParseArgs(c.text, numbers, numArgs);
        ASSERT_EQ(numArgs, static_cast<int>(c.numbers.size()));
        for (size_t i = 0; i < c.numbers.size(); ++i) EXPECT_FLOAT_EQ(numbers[i], c.numbers[i]) << i;
    }
}

TEST(ShapeParseArgs, UnparsableNumberFails) {
    for (const char* text : {"-", "1e", "1 - 2", "."}) {
        SCOPED_TRACE(text);
        std::vector<float> numbers(32);
        int numArgs = 0;
        EXPECT_ANY_THROW(ZR_ShapeHelper::ParseArgs(text, numbers, numArgs));
    }
}

TEST(ShapeParseArgs, FullBufferGrowsByThirtyTwo) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += std::to_string(i) + " ";
    std::vector<float> numbers(32);
    int numArgs = 0;
    ZR_ShapeHelper::ParseArgs(text, numbers, numArgs);
    ASSERT_EQ(numArgs, 40);
    EXPECT_EQ(numbers.size(), 64u);
    for (int i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(numbers[static_cast<size_t>(i)], static_cast<float>(i));
}

// ---- Whole paths -------------------------------------------------------------------------------

struct PathCase {
    const char* d;
    float threshold;
    int partCount;
    std::vector<Vector3> points;
};

// Expectations by hand: SVG y negated, the pairs after a moveto are line-tos, thinning keeps a
// point once the next lies farther than the threshold, the last anchor stays unless it closes onto
// the first point, and a midpoint closes an open outline. Cubic curves with one part are sampled at
// t = 0, 1/2, 1, the middle sample being (P0 + 3 P1 + 3 P2 + P3) / 8.
const PathCase kPaths[] = {
    {"M 0 0 L 10 0 L 10 10 L 0 10 L 0 0 Z", 0.5f, 50, {{0, 0}, {10, 0}, {10, -10}, {0, -10}, {0, -5}}},
    {"M 0 0 L 10 0 L 10 10 L 0 10 Z", 0.5f, 50, {{0, 0}, {10, 0}, {10, -10}, {0, -10}, {0, -5}}},
    {"M 0 0 10 0 10 10", 0.5f, 50, {{0, 0}, {10, 0}, {10, -10}, {5, -5}}},
    {"m 1 1 2 2", 0.5f, 50, {{1, -1}, {3, -3}, {2, -2}}},
    {"M 0 0 H 10 V 10 h -10 z", 0.5f, 50, {{0, 0}, {10, 0}, {10, -10}, {0, -10}, {0, -5}}},
    {"M0,0l10,0v10H0", 0.5f, 50, {{0, 0}, {10, 0}, {10, -10}, {0, -10}, {0, -5}}},
    // A point within the threshold of its anchor is dropped.
    {"M 0 0 L 0.2 0 L 10 0 L 10 10", 0.5f, 50, {{0, 0}, {10, 0}, {10, -10}, {5, -5}}},
    // The last anchor within the threshold of the first point is dropped.
    {"M 0 0 L 10 0 L 10 10 L 0.3 0", 0.5f, 50, {{0, 0}, {10, 0}, {10, -10}, {5, -5}}},
    // Numbers after a closepath are ignored.
    {"M 0 0 L 10 0 Z 5 5", 0.5f, 50, {{0, 0}, {10, 0}, {5, 0}}},
    // Text before the first command letter is ignored; both letter cases are commands.
    {"junk 3 M 0 0 l 10 0", 0.5f, 50, {{0, 0}, {10, 0}, {5, 0}}},
    // Further groups of "c" repeat the relative curve from the new current point.
    {"M 0 0 c 0 10 10 10 10 0 0 -10 10 -10 10 0", 0.01f, 1,
     {{0, 0}, {5, -7.5f}, {10, 0}, {15, 7.5f}, {20, 0}, {10, 0}}},
    // ... and of "C" the absolute curve.
    {"M 0 0 C 0 10 10 10 10 0 10 -10 20 -10 20 0", 0.01f, 1,
     {{0, 0}, {5, -7.5f}, {10, 0}, {15, 7.5f}, {20, 0}, {10, 0}}},
    // "S" reflects the second control point of the curve before: the same second curve.
    {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0", 0.01f, 1,
     {{0, 0}, {5, -7.5f}, {10, 0}, {15, 7.5f}, {20, 0}, {10, 0}}},
    // Quadratic (0,0) (5,-10) (10,0) peaks at (5,-5); "T" reflects its control to (15, 10).
    {"M 0 0 Q 5 10 10 0 T 20 0", 0.01f, 1, {{0, 0}, {5, -5}, {10, 0}, {15, 5}, {20, 0}, {10, 0}}},
    {"M 0 0 q 5 10 10 0", 0.01f, 1, {{0, 0}, {5, -5}, {10, 0}, {5, 0}}},
    // A leading "s" has no curve to reflect: its first control is the start (0, 0).
    {"s 20 -10 20 0", 0.01f, 1, {{0, 0}, {10, 3.75f}, {20, 0}, {10, 0}}},
    // A leading "t" has no control to reflect: the control is the start (0, 0).
    {"t 20 0", 0.01f, 1, {{0, 0}, {5, 0}, {20, 0}, {10, 0}}},
    // A 60 degree arc of radius 10 about the origin adds only its end point.
    {"M 10 0 A 10 10 0 0 1 5 8.660254", 0.5f, 50, {{10, 0}, {5, -8.660254f}, {7.5f, -4.330127f}}},
    {"M 10 0 a 10 10 0 0 1 -5 8.660254", 0.5f, 50, {{10, 0}, {5, -8.660254f}, {7.5f, -4.330127f}}},
};

TEST(ShapePathData, PathTextsGiveTheirOutlinePoints) {
    for (const PathCase& c : kPaths) {
        SCOPED_TRACE(c.d);
        EXPECT_TRUE(SamePoints(Parse(c.d, c.threshold, c.partCount), c.points, 1e-3f));
    }
}

// Every path starts from (0, 0) with no control points, whatever the path read before left.
TEST(ShapePathData, EveryPathStartsAfresh) {
    const char* before[] = {"M 40 40 C 1 1 2 2 30 30", "M 40 40 Q 1 1 30 30", "M 40 40 L 7 7"};
    for (const char* previous : before) {
        for (const PathCase& c : kPaths) {
            SCOPED_TRACE(std::string(previous) + " then " + c.d);
            Parse(previous, 0.5f, 50);
            EXPECT_TRUE(SamePoints(Parse(c.d, c.threshold, c.partCount), c.points, 1e-3f));
        }
    }
}

// A traced outline may hold one very long run of line-to pairs after a single command letter.
TEST(ShapePathData, AVeryLongArgumentRunIsOneCommand) {
    std::string d = "M 0 0 L";
    for (int i = 1; i <= 20000; ++i) d += " " + std::to_string(i) + " 0";
    const std::vector<Vector3> points = Parse(d, 0.5f, 50);
    // (0,0) ... (20000,0) one unit apart, then the closing midpoint (10000, 0).
    ASSERT_EQ(points.size(), 20002u);
    EXPECT_TRUE(points[12345].Equals(Vector3(12345, 0, 0)));
    EXPECT_TRUE(points[20000].Equals(Vector3(20000, 0, 0)));
    EXPECT_TRUE(points[20001].Equals(Vector3(10000, 0, 0)));
}

TEST(ShapePathData, BrokenPathDataFails) {
    struct Broken {
        const char* d;
        bool svgDataError;
    };
    const Broken cases[] = {
        {"L 5", true},
        {"M 0 0 L 1 2 3", true},
        {"M 0 0 A 1 1 0 0 1 5", true},
        {"M 1- 2", false},   // "-" alone is no number
        {"M 1e 2", false},   // exponent without digits
        {"", false},         // no points at all
        {"M 5 5", false},    // one point thins to nothing
        {"M 0 0 L 0.1 0.1", false},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.d);
        try {
            Parse(c.d, 0.5f, 50);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            if (c.svgDataError) {
                EXPECT_STREQ(e.what(), "SVG数据错误");
            }
        }
    }
}

// ---- Single commands ---------------------------------------------------------------------------

TEST(ShapeLoadCommand, IncompleteGroupDrawsTheCompleteOnesFirst) {
    ZR_ShapeHelper::mCurrent = Vector2(0, 0);
    std::vector<float> numbers{1, 2, 3};
    numbers.resize(32);
    std::vector<Vector3> vertices;
    int index = 0;
    EXPECT_FALSE(ZR_ShapeHelper::LoadCommand('L', 'l', numbers, 3, index, vertices));
    EXPECT_EQ(index, 2);
    EXPECT_THROW(ZR_ShapeHelper::LoadCommand('L', 'l', numbers, 3, index, vertices), std::invalid_argument);
    EXPECT_TRUE(SamePoints(vertices, {{1, -2}}));
}

TEST(ShapeLoadCommand, CubicSamplesPartCountPlusTwoPointsAndTheEnd) {
    struct Case {
        int partCount;
        std::vector<Vector3> points;
    };
    // Curve (0,0) (1,-1) (2,-2) (3,-3) is the straight line x = -y, at x = 3t.
    const Case cases[] = {
        {0, {{0, 0}, {3, -3}, {3, -3}}},
        {2, {{0, 0}, {1, -1}, {2, -2}, {3, -3}, {3, -3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partCount);
        ZR_ShapeHelper::mPartCount = c.partCount;
        ZR_ShapeHelper::mCurrent = Vector2(0, 0);
        std::vector<float> numbers{1, 1, 2, 2, 3, 3};
        std::vector<Vector3> vertices;
        int index = 0;
        EXPECT_FALSE(ZR_ShapeHelper::LoadCommand('C', 'c', numbers, 6, index, vertices));
        EXPECT_TRUE(ZR_ShapeHelper::LoadCommand('C', 'c', numbers, 6, index, vertices));
        EXPECT_TRUE(SamePoints(vertices, c.points));
        EXPECT_TRUE(testmath::Near(ZR_ShapeHelper::mCurrent, Vector2(3, -3)));
        ASSERT_TRUE(ZR_ShapeHelper::mBezier.has_value());
        EXPECT_TRUE(testmath::Near(*ZR_ShapeHelper::mBezier, Vector2(2, -2)));
    }
    ZR_ShapeHelper::mPartCount = 50;
    EXPECT_EQ(ZR_ShapeHelper::GetBezier({0, 0}, {1, 1}, {2, 2}, {3, 3}).size(), 52u);
    ZR_ShapeHelper::mPartCount = -1;
    EXPECT_ANY_THROW(ZR_ShapeHelper::GetBezier({0, 0}, {1, 1}, {2, 2}, {3, 3}));
    ZR_ShapeHelper::mPartCount = 50;
}

TEST(ShapeArc, OnePointPerQuarterTurnOrLess) {
    struct Case {
        const char* name;
        float rx, ry;
        bool large, sweep;
        Vector2 end;
        Vector2 centre;
        size_t points;
    };
    // Start (10, 0), radius 10. The chord to (5, 8.66) spans 60 degrees about the origin or about
    // (15, 8.66); the chord to (-5, -8.66) 120 degrees about (5, -8.66) or 240 about the origin.
    // Unequal large-arc and sweep flags take the centre of the positive root: the origin for the
    // first chord, (5, -8.66) for the second.
    const Vector2 at60(5.0f, 8.660254f), at240(-5.0f, -8.660254f);
    const Vector2 origin(0, 0), right(15.0f, 8.660254f), below(5.0f, -8.660254f);
    const Case cases[] = {
        {"60 degrees", 10, 10, false, true, at60, origin, 1},
        {"60 degrees, other sweep", 10, 10, false, false, at60, right, 1},
        {"120 degrees", 10, 10, false, true, at240, below, 2},
        {"240 degrees", 10, 10, true, true, at240, origin, 3},
        {"240 degrees, other sweep", 10, 10, true, false, at240, below, 3},
        {"300 degrees", 10, 10, true, true, at60, right, 4},
        {"negative radii count as their size", -10, -10, true, true, at240, origin, 3},
        {"zero rx", 0, 10, false, true, at60, origin, 0},
        {"zero ry", 10, 0, false, true, at60, origin, 0},
        {"end at the start", 10, 10, false, true, Vector2(10, 0), origin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZR_ShapeHelper::mCurrent = Vector2(10, 0);
        ZR_ShapeHelper::mIsBezier = false;  // as an arc command leaves it
        std::vector<Vector3> vertices;
        ZR_ShapeHelper::Arc(c.rx, c.ry, 0, c.large, c.sweep, c.end.x, c.end.y, vertices);
        ASSERT_EQ(vertices.size(), c.points);
        for (const Vector3& v : vertices) EXPECT_NEAR(std::hypot(v.x - c.centre.x, v.y - c.centre.y), 10.0f, 1e-3f);
        if (c.points > 0) {
            EXPECT_TRUE(testmath::Near(vertices.back(), Vector3(c.end.x, c.end.y, 0), 1e-3f));
            EXPECT_TRUE(testmath::Near(ZR_ShapeHelper::mCurrent, c.end, 1e-3f));
        }
    }
}

TEST(ShapeArc, TooSmallRadiiGrowToReachTheEnd) {
    // Radius 1 cannot span (0,0)-(10,0): it grows to 5, a half circle about (5, 0).
    ZR_ShapeHelper::mCurrent = Vector2(0, 0);
    ZR_ShapeHelper::mIsBezier = false;
    std::vector<Vector3> vertices;
    ZR_ShapeHelper::Arc(1, 1, 0, false, true, 10, 0, vertices);
    ASSERT_FALSE(vertices.empty());
    for (const Vector3& v : vertices) EXPECT_NEAR(std::hypot(v.x - 5.0f, v.y), 5.0f, 1e-3f);
    EXPECT_TRUE(testmath::Near(vertices.back(), Vector3(10, 0, 0), 1e-3f));
}

TEST(ShapeArc, AnArcWithoutAFiniteCentreAddsNothing) {
    // Radii of 1e-30 square to 0 in single precision: the radii grow by sqrt(infinity) to reach
    // the end, and the centre (0 * infinity) is NaN. Such an arc adds nothing and the current
    // point stays where it began, as after a zero radius. The relative line after it then starts
    // from (0, 0): raw points (0, 0), (0, -9); thinned at 0.5 they stay, and the closing edge
    // gains its midpoint (0, -4.5).
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"tiny radii", "M0 0 A1e-30 1e-30 0 1 1 9 9 l0 9 z"},
        {"tiny radii, turned, other flags", "M0 0 A1e-30 2e-30 30 0 1 -4 9 l0 9 z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SamePoints(Parse(c.path, 0.5f, 50), {Vector3(0, 0, 0), Vector3(0, -9, 0), Vector3(0, -4.5f, 0)}));
    }
}

TEST(ShapeArc, VectorAngleAndEllipseMapping) {
    EXPECT_NEAR(ZR_ShapeHelper::VectorAngle(1, 0, 0, 1), 1.5707964f, 1e-6f);
    EXPECT_NEAR(ZR_ShapeHelper::VectorAngle(0, 1, 1, 0), -1.5707964f, 1e-6f);
    EXPECT_NEAR(ZR_ShapeHelper::VectorAngle(1, 0, -2, 0), 3.1415927f, 1e-6f);
    // (1, 0) on an ellipse 4 x 2 rotated by 90 degrees about (10, 20): (10, 24).
    Vector2 v(1, 0);
    ZR_ShapeHelper::MapToEllipse(v, 4, 2, 0, 1, 10, 20);
    EXPECT_TRUE(testmath::Near(v, Vector2(10, 24)));
}

}  // namespace
}  // namespace shape_path_data_test
