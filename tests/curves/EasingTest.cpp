/*
 * Checks the easing functions and the animation curves built from them. Kinds are looked up by
 * number to get a function and its derivative, which are compared with hand-worked values, numeric
 * slopes and formulas. The later tests follow a kind to its strip of Bezier control points, on to
 * the keys built from that strip, and back to values read from the curve. Linear and Step have no
 * strip and are built another way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "curves/EasingAnimationCurve.h"
#include "curves/EasingFunctions.h"
#include "curves/EasingStrips.h"
#include "curves/ZRAnimationCurveHelper.h"

namespace easing_test {

using ZRCoreRender::Curve::EasingAnimationCurve;
using ZRCoreRender::Curve::EasingFunctions;
using ZRCoreRender::Curve::ZRAnimationCurveHelper;
using Ease = EasingFunctions::Ease;

namespace {

struct EaseCase {
    Ease kind;
    float start, end, value, expected;
};

// The kind must be a defined one, since the lookup returns nullptr for others and the pointer is
// called directly.
float Call(Ease kind, float s, float e, float v) { return EasingFunctions::GetEasingFunction(kind)(s, e, v); }

}  // namespace

// A row such as EaseInQuad from 1 to 3 at 0.5 works out as 1 + 2 * 0.25 = 1.5. The EaseOutBounce
// rows from 0.2 to 0.95 reach its four parabolas; 0.36363637 sits at the first joint, where the
// result is 1.
TEST(EasingFunctions, ValueTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const EaseCase cases[] = {
        {Ease::EaseInQuad, 0, 1, 2, 4},                       // no clamping
        {Ease::EaseInQuad, 1, 3, 0.5f, 1.5f},
        {Ease::EaseOutQuad, 0, 1, 0.5f, 0.75f},
        {Ease::EaseInOutQuad, 0, 1, 0.25f, 0.125f},
        {Ease::EaseInOutQuad, 0, 1, 0.75f, 0.875f},
        {Ease::EaseInCubic, 0, 2, 0.5f, 0.25f},
        {Ease::EaseOutCubic, 0, 1, 0.5f, 0.875f},
        {Ease::EaseInOutCubic, 0, 1, 0.75f, 0.9375f},
        {Ease::EaseInQuart, 0, 1, 0.5f, 0.0625f},
        {Ease::EaseOutQuart, 0, 1, 0.5f, 0.9375f},
        {Ease::EaseInOutQuart, 0, 1, 0.25f, 0.03125f},
        {Ease::EaseInQuint, 0, 1, 0.5f, 0.03125f},
        {Ease::EaseOutQuint, 0, 1, 0.5f, 0.96875f},
        {Ease::EaseInOutQuint, 0, 1, 0.75f, 0.984375f},
        {Ease::EaseInSine, 0, 1, 1, 1},
        {Ease::EaseOutSine, 0, 1, 1.0f / 3.0f, 0.5f},
        {Ease::EaseInOutSine, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInExpo, 0, 1, 0, 1.0f / 1024.0f},          // not the start value
        {Ease::EaseOutExpo, 0, 1, 1, 1.0f - 1.0f / 1024.0f},
        {Ease::EaseInOutExpo, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInCirc, 0, 1, 1, 1},
        {Ease::EaseOutCirc, 0, 1, 0, 0},
        {Ease::EaseInOutCirc, 0, 1, 0.5f, 0.5f},
        {Ease::Linear, 0, 1, 2, 1},                            // Linear clamps
        {Ease::Linear, 2, 4, -1, 2},
        {Ease::Linear, 2, 4, 0.25f, 2.5f},
        {Ease::Spring, 0, 1, 0, 0},
        {Ease::Spring, 0, 1, 1, 1},
        {Ease::Spring, 0, 1, 5, 1},                            // Spring clamps
        {Ease::EaseInBounce, 0, 1, 0, 0},
        {Ease::EaseOutBounce, 0, 1, 1, 1},
        {Ease::EaseOutBounce, 0, 1, 0.2f, 7.5625f * 0.04f},
        {Ease::EaseOutBounce, 0, 1, 0.36363637f, 7.5625f * (0.36363637f - 0.54545456f) * (0.36363637f - 0.54545456f) + 0.75f},
        {Ease::EaseOutBounce, 0, 1, 0.85f, 7.5625f * (0.85f - 0.8181818f) * (0.85f - 0.8181818f) + 0.9375f},
        {Ease::EaseOutBounce, 0, 1, 0.95f, 7.5625f * (0.95f - 0.95454544f) * (0.95f - 0.95454544f) + 0.984375f},
        {Ease::EaseInOutBounce, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInBack, 0, 1, 1, 1},
        {Ease::EaseOutBack, 0, 1, 0.5f, 1.0f + 0.25f * (2.70158f * -0.5f + 1.70158f)},
        {Ease::EaseInOutBack, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInElastic, 2, 4, 0, 2},
        {Ease::EaseInElastic, 2, 4, 1, 4},
        {Ease::EaseInElastic, 2, 4, -3, 2},
        {Ease::EaseOutElastic, 2, 4, 0, 2},
        {Ease::EaseOutElastic, 2, 4, 7, 4},
        {Ease::EaseInOutElastic, 2, 4, 0.49999f, 2},           // the halves do not meet for start != 0
        {Ease::EaseInOutElastic, 2, 4, 0.5f, 1.5f},
        {Ease::EaseInOutElastic, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInOutElastic, 0, 1, 0.49999f, 0.5f},
        {Ease::Step, 0, 1, 0.49f, 0},
        {Ease::Step, 0, 1, 0.5f, 1},
        {Ease::Step, 3, 5, nan, 3},                            // NaN gives the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EasingFunctions::EaseName(c.kind)) + " v=" + std::to_string(c.value));
        EXPECT_NEAR(Call(c.kind, c.start, c.end, c.value), c.expected, 2e-4f);
    }
    // Shows the overshoot: 1 + 0.25 * (2.70158 * -0.5 + 1.70158) is about 1.088, past the end
    // value.
    EXPECT_GT(EasingFunctions::EaseOutBack(0, 1, 0.5f), 1.0f);
}

TEST(EasingFunctions, LookupCoversAllKindsInOrder) {
    using F = EasingFunctions;
    // The position in this list is the number of the kind, from EaseInQuad at 0 to Step at 32, so
    // both lists must keep the order of the enum.
    const F::Function named[] = {
        F::EaseInQuad, F::EaseOutQuad, F::EaseInOutQuad, F::EaseInCubic, F::EaseOutCubic, F::EaseInOutCubic,
        F::EaseInQuart, F::EaseOutQuart, F::EaseInOutQuart, F::EaseInQuint, F::EaseOutQuint, F::EaseInOutQuint,
        F::EaseInSine, F::EaseOutSine, F::EaseInOutSine, F::EaseInExpo, F::EaseOutExpo, F::EaseInOutExpo,
        F::EaseInCirc, F::EaseOutCirc, F::EaseInOutCirc, F::Linear, F::Spring, F::EaseInBounce, F::EaseOutBounce,
        F::EaseInOutBounce, F::EaseInBack, F::EaseOutBack, F::EaseInOutBack, F::EaseInElastic, F::EaseOutElastic,
        F::EaseInOutElastic, F::Step};
    const F::Function derivatives[] = {
        F::EaseInQuadD, F::EaseOutQuadD, F::EaseInOutQuadD, F::EaseInCubicD, F::EaseOutCubicD, F::EaseInOutCubicD,
        F::EaseInQuartD, F::EaseOutQuartD, F::EaseInOutQuartD, F::EaseInQuintD, F::EaseOutQuintD, F::EaseInOutQuintD,
        F::EaseInSineD, F::EaseOutSineD, F::EaseInOutSineD, F::EaseInExpoD, F::EaseOutExpoD, F::EaseInOutExpoD,
        F::EaseInCircD, F::EaseOutCircD, F::EaseInOutCircD, F::LinearD, F::SpringD, F::EaseInBounceD, F::EaseOutBounceD,
        F::EaseInOutBounceD, F::EaseInBackD, F::EaseOutBackD, F::EaseInOutBackD, F::EaseInElasticD, F::EaseOutElasticD,
        F::EaseInOutElasticD, F::StepD};
    // Stops the build when the count of kinds changes without both lists following, before the
    // loop below could read past their ends.
    static_assert(std::size(named) == F::kEaseCount && std::size(derivatives) == F::kEaseCount);
    for (int i = 0; i < F::kEaseCount; ++i) {
        EXPECT_EQ(F::GetEasingFunction(static_cast<Ease>(i)), named[i]) << i;
        EXPECT_EQ(F::GetEasingFunctionDerivative(static_cast<Ease>(i)), derivatives[i]) << i;
    }
    EXPECT_STREQ(F::EaseName(Ease::EaseInOutBack), "EaseInOutBack");
    // 32 is the last defined kind; 33 and -1 are the nearest numbers outside on either side and
    // must give nullptr, not a neighbouring entry.
    EXPECT_EQ(F::GetEasingFunction(static_cast<Ease>(32)), &F::Step);
    EXPECT_EQ(F::GetEasingFunction(static_cast<Ease>(33)), nullptr);
    EXPECT_EQ(F::GetEasingFunction(static_cast<Ease>(-1)), nullptr);
    EXPECT_EQ(F::GetEasingFunctionDerivative(static_cast<Ease>(33)), nullptr);
    EXPECT_EQ(F::EaseName(static_cast<Ease>(40)), nullptr);
}

// For the kinds whose derivative is the true derivative, compare with a central difference.
TEST(EasingFunctions, DerivativesMatchNumericalSlope) {
    const Ease kinds[] = {Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInCubic, Ease::EaseOutCubic,
                          Ease::EaseInQuart, Ease::EaseOutQuart, Ease::EaseInQuint, Ease::EaseOutQuint,
                          Ease::EaseInSine, Ease::EaseOutSine, Ease::EaseInOutSine, Ease::EaseInExpo,
                          Ease::EaseOutExpo, Ease::EaseInCirc, Ease::EaseOutCirc, Ease::EaseInBounce,
                          Ease::EaseOutBounce, Ease::EaseInBack, Ease::EaseOutBack, Ease::Linear};
    for (const Ease kind : kinds) {
        const auto f = EasingFunctions::GetEasingFunction(kind);
        const auto d = EasingFunctions::GetEasingFunctionDerivative(kind);
        // The slope is taken from v - 0.001 to v + 0.001, so a sample must not sit at a joint,
        // such as 0.3636 in EaseOutBounce, where the two ends fall on different pieces.
        for (const float v : {0.1f, 0.3f, 0.55f, 0.8f}) {
            // A much smaller step would drown in float rounding: values near 3 are about 2.4e-7
            // apart, which over 2 * h is an error near 1.2e-4 in the slope.
            const double h = 1e-3;
            const double numeric = (f(1.0f, 3.0f, static_cast<float>(v + h)) - f(1.0f, 3.0f, static_cast<float>(v - h))) / (2 * h);
            EXPECT_NEAR(d(1.0f, 3.0f, v), numeric, 0.02 * (1 + std::fabs(numeric))) << EasingFunctions::EaseName(kind) << " v=" << v;
        }
    }
}

// These kinds are held to written-out formulas, not to a numeric slope. For the power kinds the
// first half works on the doubled input, so 0.25 becomes 0.5; the second takes a further 2 off, so
// 0.75 becomes 1.5 - 2 = -0.5, whose square and cube give the 0.25 and -0.125 below.
TEST(EasingFunctions, DerivativeFormulasOfTheOtherKinds) {
    using F = EasingFunctions;
    EXPECT_FLOAT_EQ(F::EaseInOutQuadD(0, 2, 0.25f), 2 * 0.5f);
    EXPECT_FLOAT_EQ(F::EaseInOutCubicD(0, 1, 0.75f), 1.5f * 0.25f);
    EXPECT_FLOAT_EQ(F::EaseInOutQuartD(0, 1, 0.75f), -2.0f * -0.125f);
    EXPECT_FLOAT_EQ(F::EaseInOutQuintD(0, 1, 0.25f), 2.5f * 0.0625f);
    EXPECT_FLOAT_EQ(F::EaseInOutExpoD(0, 1, 0.25f), 3.465736f * std::pow(2.0f, -5.0f));
    EXPECT_FLOAT_EQ(F::EaseInOutExpoD(0, 1, 0.75f), 3.465736f / std::pow(2.0f, 5.0f));
    EXPECT_FLOAT_EQ(F::EaseInOutBounceD(0, 1, 0.25f), 0.5f * F::EaseOutBounceD(0, 1, 0.5f));
    EXPECT_FLOAT_EQ(F::EaseInElasticD(0, 1, 0.3f), F::EaseOutElasticD(0, 1, 0.7f));
    EXPECT_FLOAT_EQ(F::LinearD(2, 5, 123.0f), 3.0f);
    // StepD divides the jump by this stored duration, so it must be set before the calls: 2 / 0.04
    // = 50 at 0.5, and 0 before the step.
    F::SetLastFrameDuration(0.04f);
    EXPECT_FLOAT_EQ(F::StepD(0, 2, 0.5f), 2.0f / 0.04f);
    EXPECT_EQ(F::StepD(0, 2, 0.4f), 0.0f);
}

// ---- Strips -----------------------------------------------------------------------------------

TEST(EasingStrips, EveryStripBuildsItsKeysAndReproducesItsControlPolygon) {
    int strips = 0;
    for (int i = 0; i < EasingFunctions::kEaseCount; ++i) {
        const Ease kind = static_cast<Ease>(i);
        const auto strip = ZRCoreRender::Curve::EasingStrip(kind);
        // These two have no control points, and the loop must move on before front() and back()
        // are read on an empty strip.
        if (kind == Ease::Linear || kind == Ease::Step) {
            EXPECT_TRUE(strip.empty());
            continue;
        }
        ++strips;
        SCOPED_TRACE(EasingFunctions::EaseName(kind));
        // A strip is key, handle, handle, key, and each further segment adds three points because
        // it starts at the key before. Seven points thus hold two segments and (7 - 4) / 3 + 2 = 3
        // keys, with key k at point 3k.
        ASSERT_GE(strip.size(), 4u);
        ASSERT_EQ((strip.size() - 4) % 3, 0u);
        EXPECT_EQ(strip.front().x, 0.0f);
        EXPECT_EQ(strip.front().y, 0.0f);
        EXPECT_EQ(strip.back().x, 1.0f);
        EXPECT_EQ(strip.back().y, 1.0f);

        const orvik::AnimationCurve curve = EasingAnimationCurve::EaseToAnimationCurve(kind);
        ASSERT_EQ(static_cast<std::size_t>(curve.length()), (strip.size() - 4) / 3 + 2);
        for (int k = 0; k < curve.length(); ++k) {
            EXPECT_EQ(curve[k].time, strip[3 * static_cast<std::size_t>(k)].x);
            EXPECT_EQ(curve[k].value, strip[3 * static_cast<std::size_t>(k)].y);
        }
        // Nothing lies before the first key or after the last, so these outer sides stay 0.
        EXPECT_EQ(curve[0].inTangent, 0.0f);
        EXPECT_EQ(curve[curve.length() - 1].outWeight, 0.0f);
        // Segments whose handles lie inside their span come back as the strip's own Bezier.
        for (std::size_t j = 0; j + 3 < strip.size(); j += 3) {
            const auto a = strip[j], h1 = strip[j + 1], h2 = strip[j + 2], b = strip[j + 3];
            // w0 and w1 are the handles' distances from their keys as fractions of the segment's
            // length in time. At 0 the handle shares its key's time and has no finite slope, and
            // above 1 the curve limits the weight, so such segments are not compared.
            const float span = b.x - a.x;
            const float w0 = (h1.x - a.x) / span, w1 = (b.x - h2.x) / span;
            if (!(w0 > 0.0f && w0 <= 1.0f && w1 > 0.0f && w1 <= 1.0f)) continue;
            // The ends were compared exactly above, so u runs from 0.1 to 0.9. The curve is given
            // x alone and has to find u itself before it can answer y.
            for (int s = 1; s < 10; ++s) {
                const double u = s / 10.0;
                const double c0 = (1 - u) * (1 - u) * (1 - u), c1 = 3 * u * (1 - u) * (1 - u), c2 = 3 * u * u * (1 - u), c3 = u * u * u;
                const double x = c0 * a.x + c1 * h1.x + c2 * h2.x + c3 * b.x;
                const double y = c0 * a.y + c1 * h1.y + c2 * h2.y + c3 * b.y;
                EXPECT_NEAR(curve.Evaluate(static_cast<float>(x)), y, 5e-4) << "segment " << j / 3 << " u=" << u;
            }
        }
    }
    EXPECT_EQ(strips, 31);
}

// Keys are segments plus one: 9 keys stand for 8 segments, or 25 points. The two halves of
// EaseInOutCubic meet at (0.5, 0.5).
TEST(EasingStrips, KeyCountsOfSomeStrips) {
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInQuad).length(), 2);
    const auto inOut = EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutCubic);
    ASSERT_EQ(inOut.length(), 3);
    EXPECT_EQ(inOut[1].time, 0.5f);
    EXPECT_EQ(inOut[1].value, 0.5f);
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutBounce).length(), 9);
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutElastic).length(), 9);
}

// The two builders differ: EasingAnimationCurve accepts Step and gives it four keys, while
// ZRAnimationCurveHelper refuses it. Kind 40 has no name, so its message carries the number; the
// refused Step is reported by name.
TEST(EasingStrips, LinearStepAndUndefinedKinds) {
    const auto linear = EasingAnimationCurve::EaseToAnimationCurve(Ease::Linear);
    EXPECT_NEAR(linear.Evaluate(0.3f), 0.3f, 1e-6f);
    const auto step = EasingAnimationCurve::EaseToAnimationCurve(Ease::Step);
    ASSERT_EQ(step.length(), 4);
    EXPECT_EQ(step.Evaluate(0.49f), 0.0f);
    EXPECT_EQ(step.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.Evaluate(0.75f), 1.0f);
    try {
        (void)EasingAnimationCurve::EaseToAnimationCurve(static_cast<Ease>(40));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Undefined Easing Function: 40");
    }
    try {
        (void)ZRAnimationCurveHelper::EaseToAnimationCurve(Ease::Step);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Undefined Easing Function: Step");
    }
    // With slope 1 the handles stay on the diagonal, the first at (0.3, 0.3) and the second at
    // (0.6, 0.6), so the unequal weights do not bend the line.
    const auto liner = ZRAnimationCurveHelper::EaseToAnimationCurve(Ease::Linear);
    ASSERT_EQ(liner->AllKeyFrames->size(), 2u);
    EXPECT_FLOAT_EQ((*liner->AllKeyFrames)[0].outSlope, 1.0f);
    EXPECT_FLOAT_EQ((*liner->AllKeyFrames)[0].outWeight, 0.3f);
    EXPECT_FLOAT_EQ((*liner->AllKeyFrames)[1].inWeight, 0.4f);
    EXPECT_NEAR(liner->Evaluate(0.25f), 0.25f, 1e-4f);
    const auto quad = ZRAnimationCurveHelper::EaseToAnimationCurve(Ease::EaseInQuad);
    EXPECT_NEAR(quad->Evaluate(0.5f), 0.25f, 1e-3f);   // the strip is the exact quadratic
}

// Too few points and a length off the step of three give different messages: 3 points are below
// the minimum, while 5 and 6 leave remainders 1 and 2 after the first four.
TEST(EasingStrips, StripLengthErrors) {
    const orvik::Vector2 pts[7] = {};
    struct Case {
        std::size_t n;
        const char* message;
    } cases[] = {{3, "The number of control point strips should more than 4!"},
                 {5, "The number of control point strips N should be (N-4)%3==0"},
                 {6, "The number of control point strips N should be (N-4)%3==0"}};
    for (const auto& c : cases) {
        try {
            (void)EasingAnimationCurve::BezierToAnimationCurve(std::span<const orvik::Vector2>(pts, c.n));
            ADD_FAILURE() << "no error for " << c.n;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Builds a curve by sampling the function evenly, with no strip: 5 samples stand at i / (5 - 1),
// ends included.
TEST(EasingStrips, BruteForceSampling) {
    const auto curve = EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::EaseInQuad, 5);
    ASSERT_EQ(curve.length(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(curve[i].time, i / 4.0f);
        EXPECT_FLOAT_EQ(curve[i].value, (i / 4.0f) * (i / 4.0f));
    }
    // The tangent is the mean of the slopes to both neighbours: (0.75 + 1.25) / 2 = 1, the true
    // slope of the square at 0.5.
    EXPECT_FLOAT_EQ(curve[2].inTangent, 0.5f * ((0.25f - 0.0625f) / 0.25f + (0.5625f - 0.25f) / 0.25f));
    // With one sample the position is 0 / 0, so the key has a NaN time but is still kept; zero
    // samples give an empty curve.
    const auto one = EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::Linear, 1);
    ASSERT_EQ(one.length(), 1);
    EXPECT_TRUE(std::isnan(one[0].time));
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::Linear, 0).length(), 0);
    // std::invalid_argument derives from std::logic_error, so either type satisfies this check.
    EXPECT_THROW((void)EasingAnimationCurve::EaseToAnimationCurveBruteForce(static_cast<Ease>(99), 3), std::logic_error);
}

}  // namespace easing_test
