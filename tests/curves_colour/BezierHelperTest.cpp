/*
 * Tests the sampling of Bezier curves into point arrays, the step lookup on those samples and the
 * frame tables built from them. DrawBezierCurves has two forms, one returning samples and one
 * returning a table from frame number to y, and both keep results in a per-helper cache. Tests
 * that look at caching therefore depend on the order of their calls, and each test starts with its
 * own helper or uses static functions only.
 */
#include "curves/colour/COMBezierHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace bezier_helper_test {
namespace {

using orvik::Vector2;

// y of the last sample with x <= param (the first sample's y below all), by a linear scan.
float StepLookup(const std::vector<Vector2>& s, float param) {
    // Starting from the first y covers a param below the first sample. When several samples share
    // an x, the last one wins.
    float y = s.front().y;
    for (const Vector2& p : s)
        if (p.x <= param) y = p.y;
    return y;
}

TEST(BezierHelper, LinearCurveAtStep001) {
    COMBezierHelper helper;
    const std::vector<Vector2> points = {{0, 0}, {1, 1}};
    auto samples = helper.DrawBezierCurves(points, 0.01f);
    // The samples are t = 0, 0.01 and so on up to the hundredth step, which makes 101, plus the
    // exact end point. Adding 0.01f a hundred times stops short of 1, so without the extra point
    // the curve would not reach its end.
    ASSERT_EQ(samples->size(), 102u);
    EXPECT_EQ(samples->front().x, 0.0f);
    EXPECT_EQ(samples->front().y, 0.0f);
    EXPECT_EQ(samples->back().x, 1.0f);
    EXPECT_EQ(samples->back().y, 1.0f);
    // The last accumulated t is just below 1.
    EXPECT_LT((*samples)[100].x, 1.0f);
    EXPECT_GT((*samples)[100].x, 0.9999f);
    EXPECT_EQ(helper.DrawBezierCurves(points, 0.01f), samples);  // same cached array
    EXPECT_EQ(helper.DrawBezierCurves(points, 0.001f)->size(), 1002u);
    helper.Clear();
    // Clearing drops the cached entry, so the same request is sampled again into a new array.
    EXPECT_NE(helper.DrawBezierCurves(points, 0.01f), samples);
}

TEST(BezierHelper, KeysAreTheNumbersTexts) {
    EXPECT_EQ(COMBezierHelper::SampleKey({{0, 0}, {1, 1}}, 0.01f), "0.01(0,0)(1,1)");
    // The key holds the step and the points but neither the frame count nor the interval. That is
    // why a later request with other frame settings gets the old table.
    EXPECT_EQ(COMBezierHelper::FrameKey({{0, 0}, {1, 1}}, 0.01f), "0.01-(0,0)-(1,1)");
    // Floats appear in their short form, so 0.42f reads 0.42 and not 0.4199999869.
    EXPECT_EQ(COMBezierHelper::SampleKey({{0.42f, -0.5f}}, 0.001f), "0.001(0.42,-0.5)");
}

TEST(BezierHelper, OnePointCurve) {
    COMBezierHelper helper;
    // Even a step of 2, which is longer than the whole curve, gives two samples, because a single
    // point yields just a start and an end.
    for (float step : {0.01f, 0.5f, 2.0f}) {
        auto samples = helper.DrawBezierCurves({{0.3f, 0.7f}}, step);
        ASSERT_EQ(samples->size(), 2u);
        for (const Vector2& p : *samples) {
            EXPECT_FLOAT_EQ(p.x, 0.3f);
            EXPECT_FLOAT_EQ(p.y, 0.7f);
        }
    }
}

TEST(BezierHelper, EaseCurveMatchesTheBernsteinForm) {
    COMBezierHelper helper;
    const std::vector<Vector2> points = {{0, 0}, {0.42f, 0}, {0.58f, 1}, {1, 1}};
    auto samples = helper.DrawBezierCurves(points, 0.01f);
    ASSERT_EQ(samples->size(), 102u);
    EXPECT_EQ(samples->front().x, 0.0f);
    EXPECT_EQ(samples->front().y, 0.0f);
    EXPECT_EQ(samples->back().x, 1.0f);
    EXPECT_EQ(samples->back().y, 1.0f);
    const double t = 0.3;
    const double u = 1 - t;
    // The first point is the origin and drops out. At t = 0.3 this gives x = 0.32184 and, as only
    // the last two points have a y of 1, y = 0.216.
    const double x = 3 * u * u * t * 0.42 + 3 * u * t * t * 0.58 + t * t * t;
    const double y = 3 * u * t * t + t * t * t;
    const Vector2 p = COMBezierHelper::BezierInterpolationFunc(0.3f, points);
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
    // Evaluating no points gives zero, whereas sampling no points throws, as a later test shows.
    EXPECT_EQ(COMBezierHelper::BezierInterpolationFunc(0.5f, {}).x, 0.0f);

    for (double param : {0.5, 0.25, 0.731, 0.0, 1.0})
        EXPECT_EQ(COMBezierHelper::ParamToCurve(*samples, param), StepLookup(*samples, static_cast<float>(param)))
            << param;
    EXPECT_EQ(COMBezierHelper::ParamToCurve(*samples, -3.0), samples->front().y);
    EXPECT_EQ(COMBezierHelper::ParamToCurve(*samples, 7.0), samples->back().y);
}

TEST(BezierHelper, LookupIsAStepFunction) {
    // The y values name the sample they came from. A param of 0.7499 still gives 30, so nothing is
    // interpolated between samples.
    const std::vector<Vector2> s = {{0, 10}, {0.25f, 20}, {0.5f, 30}, {0.75f, 40}, {1, 50}};
    struct Case {
        double param;
        double y;
    };
    for (const Case& c : {Case{0.6, 30}, {0.75, 40}, {0.7499, 30}, {-1, 10}, {2, 50}, {0.0, 10}, {0.26, 20}})
        EXPECT_EQ(COMBezierHelper::ParamToCurve(s, c.param), c.y) << c.param;
    EXPECT_THROW(COMBezierHelper::ParamToCurve({}, 0.5), std::out_of_range);
}

TEST(BezierHelper, BinomialCoefficients) {
    struct Case {
        int n, k;
        uint64_t value;
    };
    // 60! is far beyond 64 bits although the result fits, so the coefficient cannot be formed from
    // whole factorials in uint64_t.
    for (const Case& c : {Case{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {5, 2, 10}, {10, 5, 252}, {3, 3, 1},
                          {60, 30, 118264581564861424ull}})
        EXPECT_EQ(COMBezierHelper::CalcCombinationNumber(c.n, c.k), c.value) << c.n << " " << c.k;
    EXPECT_THROW(COMBezierHelper::CalcCombinationNumber(3, 4), std::out_of_range);
    EXPECT_THROW(COMBezierHelper::CalcCombinationNumber(3, -1), std::out_of_range);
}

TEST(BezierHelper, BadInputsRaiseAndCacheNothing) {
    COMBezierHelper helper;
    EXPECT_THROW(helper.DrawBezierCurves({}, 0.01f), std::out_of_range);
    // NaN fails every ordered comparison, so a plain check for step <= 0 would let it through.
    // 1e-12f is positive but would need about 10^12 samples to reach the end.
    for (float step : {0.0f, -0.1f, NAN, 1e-12f})
        EXPECT_THROW(helper.DrawBezierCurves({{0, 0}, {1, 1}}, step), std::invalid_argument) << step;
    // A one-point curve never steps, so any step is fine.
    EXPECT_EQ(helper.DrawBezierCurves({{0.5f, 0.5f}}, 0.0f)->size(), 2u);
}

TEST(BezierHelper, FrameTableTakesTheNearerSampleAndTheLaterOnTies) {
    COMBezierHelper helper;
    // Samples (0, 0), (0.5, 0.5), (1, 1); frame times 0.25 and 0.5 lie on a tie and on a sample.
    auto table = helper.DrawBezierCurves({{0, 0}, {1, 1}}, 0.5f, 4, 0.25);
    const COMBezierHelper::FrameTable expected = {{0, 0.0f}, {1, 0.5f}, {2, 0.5f}, {3, 1.0f}};
    EXPECT_EQ(*table, expected);
    // Cached by points and step only.
    auto again = helper.DrawBezierCurves({{0, 0}, {1, 1}}, 0.5f, 9, 0.1);
    EXPECT_EQ(again, table);
    EXPECT_EQ(*again, expected);
}

TEST(BezierHelper, FrameTableOfALinearCurve) {
    COMBezierHelper helper;
    auto table = helper.DrawBezierCurves({{0, 0}, {1, 1}}, 0.01f, 11, 0.1);
    ASSERT_EQ(table->size(), 11u);
    // The samples are 0.01 apart, so the nearest one is at most 0.005 away. The rest of the
    // tolerance absorbs float rounding.
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(table->at(i), i * 0.1, 0.0051) << i;
}

TEST(BezierHelper, FrameTimesBeforeTheSamplesGiveOnlyTheEnds) {
    COMBezierHelper helper;
    auto table = helper.DrawBezierCurves({{0.5f, 0}, {1, 1}}, 0.01f, 5, 0.1);
    // The samples begin at x = 0.5, while frames 1 to 3 fall at 0.1 to 0.3 and get no entry.
    // Frames 0 and 4 are filled from the curve's two ends whatever their times.
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ(table->at(0), 0.0f);
    EXPECT_EQ(table->at(4), 1.0f);
}

TEST(BezierHelper, FrameTableOfOneEntryCollides) {
    COMBezierHelper helper;
    // With one frame the first entry and the last entry both have number 0, and the second
    // insertion is refused.
    EXPECT_THROW(helper.DrawBezierCurves({{0, 0}, {1, 1}}, 0.01f, 1, 0.1), std::invalid_argument);
    // The partly filled table was cached before the collision.
    auto cached = helper.DrawBezierCurves({{0, 0}, {1, 1}}, 0.01f, 1, 0.1);
    ASSERT_EQ(cached->size(), 1u);
    EXPECT_EQ(cached->at(0), 0.0f);
}

}  // namespace
}  // namespace bezier_helper_test
