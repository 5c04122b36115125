// The frame-state cache variant of the emitter wrapper: it cannot be constructed; its static
// helpers (time to frame index, exact float comparison, merging a value with a random spread) and
// the layer's test for the class.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "particles/ZRParticleWrapper.h"
#include "particles/ZRParticleWrapperFrameCache.h"
#include "platform/runtime/Random.h"

namespace frame_cache_wrapper_test {
namespace {

using orvik::particles::AnimationCurve;
using orvik::particles::Keyframe;
using orvik::particles::MinMaxCurve;
using orvik::particles::MinMaxCurveMode;

// Construction is tried three times to show that the refusal is not a one-time state. ADD_FAILURE
// does not leave the loop, so the remaining attempts still run. The handler takes
// std::runtime_error and its derived types; another exception would escape and fail the test.
TEST(FrameCacheWrapper, ConstructionFailsEveryTime) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            ZRParticleWrapper wrapper;
            ADD_FAILURE() << "constructed on attempt " << attempt;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "请使用 ZRParticleWrapperWithoutCache") << attempt;
        }
    }
}

// The class cannot be constructed, so a true answer has no instance to be tested with. What is
// pinned here is the false side, including a null pointer, which must be answered and not
// dereferenced.
TEST(FrameCacheWrapper, TheLayersTypeTestSaysNoForEveryWrapperThatCanExist) {
    ZRParticleWrapperWithoutCache live;
    ZRParticleWrapperBase base;
    EXPECT_FALSE(ZRParticleWrapper::IsFrameCacheWrapper(&live));
    EXPECT_FALSE(ZRParticleWrapper::IsFrameCacheWrapper(&base));
    EXPECT_FALSE(ZRParticleWrapper::IsFrameCacheWrapper(nullptr));
}

// The order of the steps matters: multiply in double, narrow to float, then round. For 0.35 x 10,
// rounding the double directly would give 3, while narrowing first gives 3.5f and then 4. Rounding
// halves away from zero would already fail on 0.25 x 10, giving 3 where 2 is expected.
TEST(FrameCacheWrapper, TimeToIndexRoundsTheSinglePrecisionProductHalfToEven) {
    struct Case {
        double time, fps;
        int index;
    };
    const Case cases[] = {
        {0.05, 30, 2},    // 1.5 -> 2
        {0.25, 10, 2},    // 2.5 -> 2 (even)
        {0.35, 10, 4},    // 3.4999999999999996 narrows to 3.5f -> 4 (even)
        {-0.05, 10, 0},   // -0.5 -> 0
        {0.0166, 30, 0},  // 0.498
        {0.0167, 30, 1},  // 0.501
        {1.0, 30, 30},
        {10.0 / 3.0, 30, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZRParticleWrapper::TimeToIndex(c.time, c.fps), c.index) << c.time << " x " << c.fps;
        EXPECT_EQ(ZRParticleWrapperWithoutCache::TimeToIndex(c.time, c.fps), c.index) << c.time << " x " << c.fps;
    }
    // The two classes are compared with each other here, not with fixed numbers, from -0.5 s to 5
    // s. At 24 frames per second the product is k x 0.3, so each k ending in 5 lands on or next to
    // a half (k = 5 gives 1.5), where the two would drift apart first.
    for (int k = -40; k <= 400; ++k) {
        const double time = k * 0.0125;
        EXPECT_EQ(ZRParticleWrapper::TimeToIndex(time, 24), ZRParticleWrapperWithoutCache::TimeToIndex(time, 24)) << time;
    }
}

// The difference must be strictly below the smallest positive float, which leaves a difference of
// zero. The pair tiny and 0 differs by exactly that limit and so is unequal, and a NaN difference
// fails the comparison even against itself. The pair 0.100004 and 0.1 guards against a looser
// tolerance creeping in.
TEST(FrameCacheWrapper, EqualsOnlyForValuesCloserThanTheSmallestFloat) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {0.1f, 0.1f, true},
        {0.0f, -0.0f, true},
        {1.0f, std::nextafter(1.0f, 2.0f), false},
        {tiny, 0.0f, false},
        {0.100004f, 0.1f, false},
        {std::nanf(""), std::nanf(""), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ZRParticleWrapper::Equals(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(FrameCacheWrapper, MergingTenWithHalfRandomSpreadsBetweenSevenAndAHalfAndTwelveAndAHalf) {
    const MinMaxCurve merged = ZRParticleWrapper::MergeRndCurve(MinMaxCurve(10.0f), MinMaxCurve(0.5f));
    ASSERT_EQ(merged.mode, MinMaxCurveMode::TwoConstants);
    EXPECT_FLOAT_EQ(merged.constantMin, 7.5f);   // 10 x (1 - 0.25)
    EXPECT_FLOAT_EQ(merged.constantMax, 12.5f);  // 10 x (1 + 0.25)

    // A particle's value with its random factor: every draw within the bounds, both halves met.
    orvik::Random random(2024);
    // Both start outside the possible range and the wrong way round, so the first draw replaces
    // each of them.
    float low = 100.0f, high = -100.0f;
    int below = 0, above = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = merged.Evaluate(0.5f, random.Value());
        low = std::min(low, v);
        high = std::max(high, v);
        below += v < 10.0f ? 1 : 0;
        above += v > 10.0f ? 1 : 0;
    }
    EXPECT_GE(low, 7.5f);
    EXPECT_LE(high, 12.5f);
    // The spread is 5 wide, so 0.1 at either end is 2 percent of it, about 200 of the 10000 draws.
    // The fixed seed keeps the outcome repeatable.
    EXPECT_LT(low, 7.6f);
    EXPECT_GT(high, 12.4f);
    // About 5000 draws are expected on each side of 10, so 4000 leaves ample room for chance but
    // still catches a lopsided merge.
    EXPECT_GT(below, 4000);
    EXPECT_GT(above, 4000);
}

// The key values 0.2 and 0.6 give the factors 0.9 and 1.1, then 0.7 and 1.3. The second key sets
// its own tangents and two different weights so that a merge that swaps or drops them is noticed.
AnimationCurve SpreadCurve() {
    return AnimationCurve({Keyframe(0.0f, 0.2f, 0.0f, 0.4f), Keyframe(1.0f, 0.6f, 0.4f, 0.0f, 0.25f, 0.5f)});
}

// Merging may change key values and nothing else, so values are compared with float tolerance and
// the other key fields exactly against the shape curve. The list of values needs an entry for each
// key of the curve, as it is indexed without a check.
void ExpectKeys(const AnimationCurve& curve, const AnimationCurve& shape, const std::vector<float>& values,
                const std::string& what) {
    ASSERT_EQ(curve.length(), shape.length()) << what;
    for (int k = 0; k < curve.length(); ++k) {
        EXPECT_FLOAT_EQ(curve[k].value, values[static_cast<size_t>(k)]) << what << " key " << k;
        EXPECT_EQ(curve[k].time, shape[k].time) << what << " key " << k;
        EXPECT_EQ(curve[k].inTangent, shape[k].inTangent) << what << " key " << k;
        EXPECT_EQ(curve[k].outTangent, shape[k].outTangent) << what << " key " << k;
        EXPECT_EQ(curve[k].inWeight, shape[k].inWeight) << what << " key " << k;
        EXPECT_EQ(curve[k].outWeight, shape[k].outWeight) << what << " key " << k;
        EXPECT_EQ(curve[k].weightedMode, shape[k].weightedMode) << what << " key " << k;
    }
}

TEST(FrameCacheWrapper, MergingWithARandomCurve) {
    // A constant value, a random curve: factors 1 -+ rho_k / 2 on rho's keys, multiplier the value.
    const AnimationCurve rho = SpreadCurve();
    // The constant goes into the multiplier and the curves carry bare factors. At the second key
    // the bounds are therefore 4 x 0.7 = 2.8 and 4 x 1.3 = 5.2.
    const MinMaxCurve a = ZRParticleWrapper::MergeRndCurve(MinMaxCurve(4.0f), MinMaxCurve(1.0f, rho));
    ASSERT_EQ(a.mode, MinMaxCurveMode::TwoCurves);
    EXPECT_FLOAT_EQ(a.curveMultiplier, 4.0f);
    ExpectKeys(a.curveMin, rho, {0.9f, 0.7f}, "lower");
    ExpectKeys(a.curveMax, rho, {1.1f, 1.3f}, "upper");

    // A value curve: its keys scaled by 1 -+ r / 2, r the random curve at the key's time.
    const AnimationCurve v({Keyframe(0.0f, 2.0f), Keyframe(1.0f, 4.0f, -1.0f, 1.0f)});
    // The multiplier 3 stays outside the keys and must not be applied to them as well. Both curves
    // have keys at 0 and 1, so the random curve yields exactly 0.2 and 0.6 there.
    const MinMaxCurve b = ZRParticleWrapper::MergeRndCurve(MinMaxCurve(3.0f, v), MinMaxCurve(1.0f, rho));
    ASSERT_EQ(b.mode, MinMaxCurveMode::TwoCurves);
    EXPECT_FLOAT_EQ(b.curveMultiplier, 3.0f);
    ExpectKeys(b.curveMin, v, {2.0f * 0.9f, 4.0f * 0.7f}, "curve lower");
    ExpectKeys(b.curveMax, v, {2.0f * 1.1f, 4.0f * 1.3f}, "curve upper");

    // A value curve with a constant spread.
    const MinMaxCurve c = ZRParticleWrapper::MergeRndCurve(MinMaxCurve(3.0f, v), MinMaxCurve(0.5f));
    ASSERT_EQ(c.mode, MinMaxCurveMode::TwoCurves);
    // A spread of 0.5 gives the factors 0.75 and 1.25 at each key: 2 becomes 1.5 and 2.5, 4
    // becomes 3 and 5.
    ExpectKeys(c.curveMin, v, {1.5f, 3.0f}, "constant spread lower");
    ExpectKeys(c.curveMax, v, {2.5f, 5.0f}, "constant spread upper");
}

// A zero spread has to be recognised before the form of the value is looked at. The two-constant
// value shows it: it comes back unchanged with spread 0, yet gives a constant zero with spread
// 0.5.
TEST(FrameCacheWrapper, MergingWithoutSpreadKeepsTheValueAndOtherFormsGiveZero) {
    const MinMaxCurve curve(2.0f, AnimationCurve({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 3.0f)}));
    const MinMaxCurve two(1.0f, 2.0f);
    for (const MinMaxCurve& v : {MinMaxCurve(10.0f), curve, two})
        EXPECT_EQ(ZRParticleWrapper::MergeRndCurve(v, MinMaxCurve(0.0f)), v);

    const MinMaxCurve zero(0.0f);
    EXPECT_EQ(ZRParticleWrapper::MergeRndCurve(two, MinMaxCurve(0.5f)), zero);
    EXPECT_EQ(ZRParticleWrapper::MergeRndCurve(MinMaxCurve(10.0f), two), zero);
    EXPECT_EQ(ZRParticleWrapper::MergeRndCurve(curve, two), zero);
}

}  // namespace
}  // namespace frame_cache_wrapper_test
