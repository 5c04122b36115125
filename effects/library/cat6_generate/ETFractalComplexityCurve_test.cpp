// The complexity curve of the fractal noises: slider value -> octave count.
#include <gtest/gtest.h>

#include "effects/library/cat6_generate/ETFractalComplexityCurve.h"

namespace et_fractal_complexity_curve_test {
namespace {

struct ComplexityCase {
    double slider;
    double octaves;  // to two places
};

TEST(FractalComplexityCurve, MapsTheSliderOntoTheDocumentedOctaveCounts) {
    // 5.5 and 6 bracket the steep end of the curve: x = 0.9 gives y = 0.59 and so 3.95, while x =
    // 1 gives y = 1 and so 6. The values above 6 check that the result stays there.
    const ComplexityCase cases[] = {{1, 1.0},  {2, 1.51}, {3, 1.95}, {4, 2.52}, {5, 3.28},
                                    {5.5, 3.95}, {6, 6.0}, {7, 6.0}, {10, 6.0}};
    ET::ETFractalComplexityCurve curve;
    for (const auto& c : cases) EXPECT_NEAR(curve.Map(c.slider), c.octaves, 0.005) << "slider " << c.slider;
}

TEST(FractalComplexityCurve, SamplesTheCurveOnceOnFirstUse) {
    ET::ETFractalComplexityCurve curve;
    EXPECT_FALSE(curve.Sampled());
    ASSERT_EQ(curve.points.size(), 4u);
    EXPECT_FLOAT_EQ(curve.step, 0.01f);
    curve.Map(3);
    ASSERT_TRUE(curve.Sampled());
    const auto* first = curve.Samples();
    // t = 0, 0.01, ... while t < 1, then the last control point: 102 samples ending at (1, 1).
    ASSERT_EQ(first->size(), 102u);
    EXPECT_FLOAT_EQ(first->back().x, 1.0f);
    EXPECT_FLOAT_EQ(first->back().y, 1.0f);
    // A second Map with another value must leave the sample pointer unchanged, which shows that
    // the samples were kept.
    curve.Map(8);
    EXPECT_EQ(curve.Samples(), first);
}

TEST(FractalComplexityCurve, IsAStepFunctionThatNeverFallsAndStaysWithinOneToSix) {
    ET::ETFractalComplexityCurve curve;
    // Seeded with the value at 1, so the first pass of the loop compares equal results.
    double previous = curve.Map(1);
    for (double v = 1.0; v <= 10.0; v += 0.05) {
        const double m = curve.Map(v);
        // The small tolerance lets rounding noise on a flat step pass.
        EXPECT_GE(m, previous - 1e-12) << v;
        EXPECT_GE(m, 1.0);
        EXPECT_LE(m, 6.0);
        previous = m;
    }
}

}  // namespace
}  // namespace et_fractal_complexity_curve_test
