#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/math/KeyframeCurve.h"

namespace keyframe_curve_test {

using orvik::AnimationCurve;
using orvik::Keyframe;
using orvik::WeightedMode;
using orvik::WrapMode;

namespace {

struct P {
    double x, y;
};

// Point of the cubic Bezier with the given control points at parameter u, in double precision.
P Bezier(P p0, P p1, P p2, P p3, double u) {
    const double a = (1 - u) * (1 - u) * (1 - u), b = 3 * u * (1 - u) * (1 - u), c = 3 * u * u * (1 - u), d = u * u * u;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

struct SegmentCase {
    const char* name;
    Keyframe k0, k1;
};

Keyframe Weighted(float t, float v, float in, float out, float inW, float outW, WeightedMode mode) {
    Keyframe k(t, v, in, out, inW, outW);
    k.weightedMode = mode;
    return k;
}

}  // namespace

// Every segment is the cubic Bezier whose inner control points sit at the weighted fraction of
// the span along each key's slope; the evaluator must find the curve parameter for a time.
TEST(AnimationCurve, SegmentMatchesHandComputedBezier) {
    const SegmentCase cases[] = {
        {"unweighted", Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(1.0f, 1.0f, -1.0f, 0.0f)},
        {"weights 0.1 / 0.9", Weighted(0, 0, 0, 3, 0, 0.1f, WeightedMode::Both), Weighted(2, 1, 0.5f, 0, 0.9f, 0, WeightedMode::Both)},
        {"weights 0.9 / 0.1", Weighted(1, 2, 0, -4, 0, 0.9f, WeightedMode::Both), Weighted(1.5f, -1, 6, 0, 0.1f, 0, WeightedMode::Both)},
        {"weights 1 / 1", Weighted(0, 0, 0, 1, 0, 1.0f, WeightedMode::Both), Weighted(1, 1, 1, 0, 1.0f, 0, WeightedMode::Both)},
        {"weights 0 / 0", Weighted(0, 5, 0, 9, 0, 0.0f, WeightedMode::Both), Weighted(4, -3, 9, 0, 0.0f, 0, WeightedMode::Both)},
        {"weights 0.5 / 0.5", Weighted(-2, 1, 0, 0.25f, 0, 0.5f, WeightedMode::Both), Weighted(3, 4, -2, 0, 0.5f, 0, WeightedMode::Both)},
        {"out side only", Weighted(0, 0, 0, 1, 0, 0.8f, WeightedMode::Out), Weighted(1, 1, 1, 0, 0.05f, 0, WeightedMode::Out)},
        {"in side only", Weighted(0, 0, 0, 1, 0, 0.8f, WeightedMode::In), Weighted(1, 1, 1, 0, 0.05f, 0, WeightedMode::In)},
        {"weights above 1 are limited", Weighted(0, 0, 0, 1, 0, 3.0f, WeightedMode::Both), Weighted(1, 1, 1, 0, 2.0f, 0, WeightedMode::Both)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationCurve curve({c.k0, c.k1});
        const bool outW = (static_cast<int>(c.k0.weightedMode) & 2) != 0;
        const bool inW = (static_cast<int>(c.k1.weightedMode) & 1) != 0;
        const double w0 = outW ? std::min(1.0, static_cast<double>(c.k0.outWeight)) : 1.0 / 3.0;
        const double w1 = inW ? std::min(1.0, static_cast<double>(c.k1.inWeight)) : 1.0 / 3.0;
        const double dt = c.k1.time - c.k0.time;
        const P p0{c.k0.time, c.k0.value};
        const P p1{c.k0.time + w0 * dt, c.k0.value + w0 * dt * c.k0.outTangent};
        const P p2{c.k1.time - w1 * dt, c.k1.value - w1 * dt * c.k1.inTangent};
        const P p3{c.k1.time, c.k1.value};
        for (int i = 1; i < 40; ++i) {
            const P p = Bezier(p0, p1, p2, p3, i / 40.0);
            EXPECT_NEAR(curve.Evaluate(static_cast<float>(p.x)), p.y, 2e-4 * (1 + std::fabs(p.y))) << "u=" << i / 40.0;
        }
        EXPECT_EQ(curve.Evaluate(c.k0.time), c.k0.value);
        EXPECT_EQ(curve.Evaluate(c.k1.time), c.k1.value);
    }
}

TEST(AnimationCurve, UnweightedSegmentIsCubicHermite) {
    const AnimationCurve curve({Keyframe(1.0f, 2.0f, 0.0f, 5.0f), Keyframe(3.0f, -1.0f, 0.5f, 0.0f)});
    for (int i = 0; i <= 20; ++i) {
        const double s = i / 20.0, dt = 2.0;
        const double h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
        const double h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
        const double expected = h00 * 2.0 + h10 * dt * 5.0 + h01 * -1.0 + h11 * dt * 0.5;
        EXPECT_NEAR(curve.Evaluate(static_cast<float>(1.0 + s * dt)), expected, 1e-5);
    }
}

TEST(AnimationCurve, InfiniteSlopeHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve outInf({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 3.0f, 0.0f, 0.0f), Keyframe(2.0f, 0.0f, 0.0f, 0.0f)});
    EXPECT_EQ(outInf.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(outInf.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(outInf.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(outInf.Evaluate(1.0f), 3.0f);
    EXPECT_GT(outInf.Evaluate(1.5f), 0.0f);   // the next segment is a real cubic again
    EXPECT_LT(outInf.Evaluate(1.5f), 3.0f);
    const AnimationCurve inNegInf({Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(1.0f, 3.0f, -inf, 0.0f)});
    EXPECT_EQ(inNegInf.Evaluate(0.7f), 1.0f);
    EXPECT_EQ(inNegInf.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, WrapModes) {
    AnimationCurve curve({Keyframe(1.0f, 2.0f, 0.0f, 1.0f), Keyframe(3.0f, 6.0f, 4.0f, 0.0f)});
    EXPECT_EQ(curve.Evaluate(-10.0f), 2.0f);   // once (the default) holds the end values
    EXPECT_EQ(curve.Evaluate(0.99f), 2.0f);
    EXPECT_EQ(curve.Evaluate(3.01f), 6.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 6.0f);

    curve.setPreWrapMode(WrapMode::Loop);
    curve.setPostWrapMode(WrapMode::Loop);
    for (const float t : {1.25f, 1.5f, 2.0f, 2.75f}) {
        const float inside = curve.Evaluate(t);
        EXPECT_NEAR(curve.Evaluate(t + 2.0f), inside, 1e-5f) << t;
        EXPECT_NEAR(curve.Evaluate(t + 8.0f), inside, 1e-4f) << t;
        EXPECT_NEAR(curve.Evaluate(t - 2.0f), inside, 1e-5f) << t;
        EXPECT_NEAR(curve.Evaluate(t - 6.0f), inside, 1e-4f) << t;
    }
    EXPECT_EQ(curve.Evaluate(5.0f), 2.0f);   // one span after the start is the start again

    curve.setPostWrapMode(WrapMode::Once);
    EXPECT_EQ(curve.Evaluate(4.0f), 6.0f);
    EXPECT_NEAR(curve.Evaluate(-0.5f), curve.Evaluate(1.5f), 1e-5f);
}

TEST(AnimationCurve, PingPongRunsEverySecondRepetitionBackwards) {
    // The line from (1, 2) to (3, 6): value 2t outside the keys when mirrored back into [1, 3].
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    curve.setPreWrapMode(WrapMode::PingPong);
    curve.setPostWrapMode(WrapMode::PingPong);
    struct Case {
        float t, value;
    } const cases[] = {
        {3.5f, 5.0f},   // half a unit past the end: mirrored to 2.5
        {4.0f, 4.0f},   // mirrored to 2
        {5.0f, 2.0f},   // one span back: the start
        {5.5f, 3.0f},   // forwards again: 1.5
        {0.5f, 3.0f},   // before the start: mirrored to 1.5
        {-1.0f, 6.0f},  // one span before the start: the end
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-4f) << c.t;
    EXPECT_EQ(WrapMode::Clamp, WrapMode::Once);
}

TEST(AnimationCurve, KeysStaySortedAndEqualTimesMakeAJump) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(1.0f), 0.0f);   // no keys
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 15.0f), 2);   // after the key of the same time
    ASSERT_EQ(curve.length(), 4);
    const float times[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(curve[i].time, times[i]);
    EXPECT_EQ(curve.Evaluate(1.0f), 15.0f);     // the later key of the pair wins at its time
    EXPECT_NEAR(curve.Evaluate(0.9999f), 10.0f, 0.01f);

    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 30.0f)), 3);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve[3].value, 30.0f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_THROW(curve.MoveKey(3, Keyframe()), std::out_of_range);
    EXPECT_THROW(curve.RemoveKey(-1), std::out_of_range);
    EXPECT_THROW((void)curve[7], std::out_of_range);
}

TEST(AnimationCurve, SmoothTangentsAveragesNeighbouringSlopes) {
    AnimationCurve curve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 2.0f), Keyframe(3.0f, 0.0f)});
    curve.SmoothTangents(1, 0.0f);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 0.5f * (2.0f + -1.0f));
    EXPECT_FLOAT_EQ(curve[1].outTangent, 0.5f);
    curve.SmoothTangents(0, 0.0f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 2.0f);
}

TEST(AnimationCurve, KeyOfNaNTimeIsKeptWithoutBreakingEvaluation) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve;
    curve.AddKey(nan, 7.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 7.0f);
    curve.AddKey(0.0f, 1.0f);
    curve.AddKey(1.0f, 3.0f);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_TRUE(std::isnan(curve[2].time));
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
}

// Two keys a few subnormal steps apart: 1 / span overflows to infinity. The curve still takes the
// first key's value at its time and stays between the two flat keys inside the span.
TEST(AnimationCurve, ASpanTooShortForItsReciprocalKeepsTheKeyValues) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    const struct {
        const char* name;
        Keyframe k0, k1;
    } cases[] = {
        {"unweighted", Keyframe(0.0f, 3.0f, 0.0f, 0.0f), Keyframe(10 * tiny, 5.0f, 0.0f, 0.0f)},
        {"weighted", Weighted(0.0f, 3.0f, 0, 0, 0, 0.4f, WeightedMode::Both),
         Weighted(10 * tiny, 5.0f, 0, 0, 0.4f, 0, WeightedMode::Both)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationCurve curve({c.k0, c.k1});
        EXPECT_EQ(curve.Evaluate(0.0f), 3.0f);
        const float inside = curve.Evaluate(3 * tiny);
        EXPECT_GE(inside, 3.0f);
        EXPECT_LE(inside, 5.0f);
        EXPECT_EQ(curve.Evaluate(10 * tiny), 5.0f);
    }
}

// Adding many keys at once orders them exactly as adding them one by one does: by time, each
// after the keys of its time already held, keys of one time in the order given, NaN times last.
TEST(AnimationCurve, AddKeysOrdersLikeOneAddKeyPerKey) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve({Keyframe(1.0f, 10.0f), Keyframe(3.0f, 30.0f)});
    const Keyframe added[] = {Keyframe(2.0f, 20.0f), Keyframe(1.0f, 11.0f), Keyframe(nan, 99.0f),
                              Keyframe(0.0f, 0.0f), Keyframe(1.0f, 12.0f), Keyframe(3.0f, 31.0f)};
    curve.AddKeys(added);
    // Written out by hand from the rule above.
    const float times[] = {0, 1, 1, 1, 2, 3, 3};
    const float values[] = {0, 10, 11, 12, 20, 30, 31};
    ASSERT_EQ(curve.length(), 8);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(curve[i].time, times[i]) << i;
        EXPECT_EQ(curve[i].value, values[i]) << i;
    }
    EXPECT_TRUE(std::isnan(curve[7].time));
    EXPECT_EQ(curve[7].value, 99.0f);
    // The segments were rebuilt: the later key of a time wins at that time, the line between
    // (1, 12) and (2, 20) has both slopes 0 (Hermite midpoint = the mean of the two values).
    EXPECT_EQ(curve.Evaluate(1.0f), 12.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 16.0f);
    EXPECT_EQ(curve.Evaluate(3.5f), 31.0f);

    curve.AddKeys({});
    EXPECT_EQ(curve.length(), 8);
}

// A large unsorted input with many repeated times gives the very keys (and values) of the
// per-key path.
TEST(AnimationCurve, AddKeysOfALargeUnsortedInputMatchesPerKeyInsertion) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < 600; ++i) {
        // Times on a grid of 0.25 visited in a scrambled order, each about three times.
        const float t = static_cast<float>((i * 7919) % 200) * 0.25f;
        Keyframe k(t, static_cast<float>(i), static_cast<float>(i % 5) - 2.0f, static_cast<float>(i % 3) - 1.0f,
                   0.1f + 0.2f * static_cast<float>(i % 4), 0.2f);
        keys.push_back(k);
    }
    AnimationCurve oneByOne({Keyframe(10.0f, -1.0f), Keyframe(100.0f, -2.0f)});
    AnimationCurve atOnce = oneByOne;
    for (const auto& k : keys) oneByOne.AddKey(k);
    atOnce.AddKeys(keys);
    ASSERT_EQ(atOnce.length(), oneByOne.length());
    for (int i = 0; i < atOnce.length(); ++i) ASSERT_EQ(atOnce[i], oneByOne[i]) << i;
    for (float t = -1.0f; t < 101.0f; t += 0.037f) ASSERT_EQ(atOnce.Evaluate(t), oneByOne.Evaluate(t)) << t;
}

}  // namespace keyframe_curve_test
