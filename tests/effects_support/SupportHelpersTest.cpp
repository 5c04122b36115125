// ETMath, ETEffectParamSumHelper, ETEffectParamCacheHelper and ETColorHelper.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "effects/framework/support/ETColorHelper.h"
#include "effects/framework/support/ETEffectParamCacheHelper.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/framework/support/ETMath.h"

namespace support_helpers_test {
namespace {

using ET::ETColorHelper;
using ET::ETEffectParamCacheHelper;
using ET::ETEffectParamSumHelper;
using ET::ETMath;

// Turns a failure into its message so that the text can be compared directly. The returned marker
// makes a call that did not throw fail the comparison.
std::string FailureText(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no failure>";
}

// ---- ETEffectParamSumHelper --------------------------------------------------------------------

TEST(SumHelperTest, IntegratesTheSpeedsOfTheFramesBefore) {
    ETEffectParamSumHelper helper;
    int consulted = 0;
    // The helper pulls its speeds through this callback, which counts how often it is asked.
    helper.SetupAllKeyFrameValues([&] {
        ++consulted;
        return ETEffectParamSumHelper::SpeedMap{{0, 1}, {1, 1}, {2, 2}};
    });
    // The value at a frame is the sum of the earlier speeds times the frame length: nothing before
    // frame 0, then 1 * 0.5, another 1 * 0.5, and 2 * 0.5 for frame 2.
    const double expected[] = {0, 0.5, 1.0, 2.0};
    for (int frame = 0; frame < 4; ++frame) EXPECT_DOUBLE_EQ(helper.GetParam(frame, 0.5), expected[frame]) << frame;
    EXPECT_EQ(consulted, 4);  // once per GetParam
    // Frame 4 needs the speed of frame 3, which the map does not hold. The message names the
    // requested frame, not the missing key.
    EXPECT_EQ(FailureText([&] { helper.GetParam(4, 0.5); }), "cacheSpeed 超出cache的Key值 nrfi=4");
    // The failure keeps what was integrated.
    EXPECT_DOUBLE_EQ(helper.GetParam(3, 0.5), 2.0);
}

TEST(SumHelperTest, ScrubbingBackReadsTheCacheAndAChangedSpeedMapRecomputesFromFrameZero) {
    ETEffectParamSumHelper helper;
    ETEffectParamSumHelper::SpeedMap speeds;
    for (int i = 0; i < 20; ++i) speeds[i] = i;
    // Captures the map by reference, so the edit further down is visible to the helper at its next
    // call.
    helper.SetupAllKeyFrameValues([&] { return speeds; });
    // sum of i * 0.25 for i < 10
    EXPECT_DOUBLE_EQ(helper.GetParam(10, 0.25), 45 * 0.25);
    // Frames 0 to 10 are cached, the starting zero included, which makes 11.
    EXPECT_EQ(helper.CachedFrameCount(), 11u);
    // A different tpf alone does not drop the cache: frame 3 is the value integrated with 0.25.
    EXPECT_DOUBLE_EQ(helper.GetParam(3, 1.0), 3 * 0.25);
    EXPECT_EQ(helper.CachedFrameCount(), 11u);

    // Frame 0 is part of every later sum, so the cached values are all stale after this edit.
    speeds[0] = 100;  // a keyframe change anywhere
    // The whole sum is redone with the frame length of this call, 1.0, so the values integrated
    // with 0.25 are gone.
    EXPECT_DOUBLE_EQ(helper.GetParam(3, 1.0), 100 + 1 + 2);
    // Just frames 0 to 3 are rebuilt; the longer cache from before is dropped and not patched.
    EXPECT_EQ(helper.CachedFrameCount(), 4u);
    // Compares with the speeds last taken from the source, here the edited map.
    EXPECT_TRUE(helper.SequenceEqual(speeds));
    EXPECT_FALSE(helper.SequenceEqual({{0, 100}}));
}

TEST(SumHelperTest, ConstantFixedAndDelegatingModes) {
    ETEffectParamSumHelper constant;
    constant.SetupValue(2);
    EXPECT_DOUBLE_EQ(constant.GetParam(30, 1.0 / 30), 2.0);
    // A helper set to a constant has no speed map to compare, so even an empty map does not count
    // as equal.
    EXPECT_FALSE(constant.SequenceEqual({}));

    auto fixed = std::make_shared<ETEffectParamSumHelper>();
    fixed->SetupParam({{0, 4}, {1, 8}});
    // (4 + 8) * 0.5 = 6, with the map given once and no callback involved.
    EXPECT_DOUBLE_EQ(fixed->GetParam(2, 0.5), 6.0);
    EXPECT_TRUE(fixed->SequenceEqual({{0, 4}, {1, 8}}));

    ETEffectParamSumHelper delegating;
    delegating.SetupHelper(fixed);
    // The request is passed on to fixed, which integrates its first speed: 4 * 0.5 = 2.
    EXPECT_DOUBLE_EQ(delegating.GetParam(1, 0.5), 2.0);
    // Values are delegated but the comparison is not: the speeds belong to the other helper.
    EXPECT_FALSE(delegating.SequenceEqual({{0, 4}, {1, 8}}));
    // Drops the one owning pointer. The delegating helper does not keep its target alive, so its
    // next request fails with an error instead of reading a dead object.
    fixed.reset();
    EXPECT_THROW(delegating.GetParam(1, 0.5), std::logic_error);

    auto a = std::make_shared<ETEffectParamSumHelper>();
    auto b = std::make_shared<ETEffectParamSumHelper>();
    a->SetupHelper(b);
    b->SetupHelper(a);
    EXPECT_THROW(a->GetParam(1, 0.5), std::logic_error);  // a cycle fails instead of recursing forever
}

TEST(SumHelperTest, RejectsNegativeFramesAndAMissingSource) {
    ETEffectParamSumHelper helper;
    EXPECT_THROW(helper.GetParam(0, 0.5), std::logic_error);  // mode 0 without a source
    helper.SetupParam({{0, 1}});
    // Frames start at 0; a negative one is refused even though a speed map is present.
    EXPECT_THROW(helper.GetParam(-1, 0.5), std::out_of_range);
}

// ---- ETEffectParamCacheHelper -------------------------------------------------------------------

TEST(CacheHelperTest, ComputesOncePerKeyAndHandsEveryEntryToClear) {
    ETEffectParamCacheHelper<int, std::string> cache;
    int computed = 0;
    // Counts its runs, so a value served from the cache can be told from one computed again with
    // the same text.
    auto make = [&](int key) {
        ++computed;
        return "v" + std::to_string(key);
    };
    EXPECT_EQ(cache.GetParam(1, make), "v1");
    EXPECT_EQ(cache.GetParam(2, make), "v2");
    EXPECT_EQ(cache.GetParam(1, make), "v1");
    // Three requests but two keys: the second request for 1 was answered without calling make.
    EXPECT_EQ(computed, 2);
    std::set<int> cleared;
    // The callback sees each entry before it is dropped, which is the place to free what a value
    // holds. A set is used so that the order of the visits does not matter.
    cache.Clear([&](auto& entry) { cleared.insert(entry.first); });
    EXPECT_EQ(cleared, (std::set<int>{1, 2}));
    EXPECT_EQ(cache.Count(), 0u);
    // After Clear the key counts as new, so make runs a third time.
    EXPECT_EQ(cache.GetParam(1, make), "v1");
    EXPECT_EQ(computed, 3);
}

// ---- ETMath -------------------------------------------------------------------------------------

TEST(ETMathTest, NoiseTableIsUniformRgbNoiseWithOpaqueAlpha) {
    const auto& table = ETMath::ImageData256x256();
    // 256 * 256 pixels of four bytes each.
    ASSERT_EQ(table.size(), 262144u);
    EXPECT_EQ(&table, &ETMath::ImageData256x256());  // built once
    std::set<int> values;
    double sum = 0;
    // Steps pixel by pixel: three colour bytes, then alpha at offset 3.
    for (std::size_t i = 0; i < table.size(); i += 4) {
        EXPECT_EQ(table[i + 3], 255) << i;
        for (int c = 0; c < 3; ++c) {
            values.insert(table[i + c]);
            sum += table[i + c];
        }
        // Stops at the first bad pixel; a broken table would otherwise report up to 65536
        // failures.
        if (::testing::Test::HasFailure()) break;
    }
    // With 196608 colour bytes, uniform noise is practically certain to contain each of the 256
    // byte values.
    EXPECT_EQ(values.size(), 256u);
    // The mean of a uniform byte is 255 / 2 = 127.5, and over this many samples it stays well
    // within 1.
    EXPECT_NEAR(sum / (65536.0 * 3), 127.5, 1.0);
    // Not one repeated pattern: neighbouring pixels differ somewhere in the first row.
    int differing = 0;
    // Compares the first byte of each pixel with its left neighbour. Of 255 pairs, uniform noise
    // leaves about one equal, so the bound of 200 is generous.
    for (int x = 1; x < 256; ++x) differing += table[x * 4] != table[(x - 1) * 4];
    EXPECT_GT(differing, 200);
}

TEST(ETMathTest, NoiseReadsWrapAt65535AndRejectNegativeIndices) {
    const auto& table = ETMath::ImageData256x256();
    // The index wraps at 65535 and not at 65536, so 65535 already reads entry 0. The reads
    // therefore cover just the first part of the table.
    EXPECT_DOUBLE_EQ(ETMath::readRandom11(65535), ETMath::readRandom11(0));
    // The index counts bytes and not pixels, so reads can land on alpha bytes too.
    EXPECT_DOUBLE_EQ(ETMath::readRandom11(7), table[7] / 255.0);
    // 65530 + 10 = 65540, which wraps to 5.
    EXPECT_DOUBLE_EQ(ETMath::readRandom12(65530, 10), table[5] / 255.0);
    EXPECT_DOUBLE_EQ(ETMath::readRandom13(1, 2, 3), table[6] / 255.0);
    // Double forms: each argument * 255 truncated.
    EXPECT_DOUBLE_EQ(ETMath::readRandom11(0.5), table[127] / 255.0);
    // Each argument is cut to an integer before the addition: 127.5 and 63.75 give 127 + 63 = 190,
    // whereas adding first would give 191.
    EXPECT_DOUBLE_EQ(ETMath::readRandom12(0.5, 0.25), table[127 + 63] / 255.0);
    EXPECT_THROW(ETMath::readRandom11(-1), std::out_of_range);
    EXPECT_THROW(ETMath::readRandom12(1, -2), std::out_of_range);
    // Far beyond what an integer can hold. Converting it would be undefined, so it has to be
    // rejected before the cast.
    EXPECT_THROW(ETMath::readRandom11(1e300), std::out_of_range);

    const auto r21 = ETMath::readRandom21(9);
    EXPECT_FLOAT_EQ(r21.x, static_cast<float>(table[9] / 255.0));
    // The second component feeds the first back in as a double. That picks the overload which
    // scales by 255, unlike the integer 9 used directly as an index.
    EXPECT_FLOAT_EQ(r21.y, static_cast<float>(ETMath::readRandom11(table[9] / 255.0)));
    const auto r31 = ETMath::readRandom31(9);
    const double r1 = table[9] / 255.0;
    // 9.0 keeps the sum a double, so the scaling form is used here as well.
    const double r2 = ETMath::readRandom11(r1 + 9.0);
    EXPECT_FLOAT_EQ(r31.y, static_cast<float>(r2));
    EXPECT_FLOAT_EQ(r31.z, static_cast<float>(ETMath::RandomHash11(r1 + r2 + 9)));
}

TEST(ETMathTest, HashesFollowTheirFormulasAndStayInTheUnitInterval) {
    EXPECT_EQ(ETMath::RandomHash11(0), 0.0);
    // 0.1031 * 7 = 0.7217, so f is about 24.05, and the hash is the fractional part of twice its
    // square.
    const double f = 33.33 * ETMath::Frac(0.1031 * 7.0);
    EXPECT_DOUBLE_EQ(ETMath::RandomHash11(7), ETMath::Frac(f * 2 * f));
    // Covers inputs from -68.5 to about 67.1. Negative ones matter because a fraction made by
    // truncation would fall below zero.
    for (int i = -50; i < 50; ++i) {
        const float v = i * 1.37f;
        for (double h : {ETMath::RandomHash11(v), ETMath::RandomHash12(v, v * 0.5f), ETMath::RandomHash13(v, 1, -v),
                         ETMath::RandomHash14(v, 2, 3, -v)}) {
            EXPECT_GE(h, 0.0) << i;
            EXPECT_LT(h, 1.0) << i;
        }
    }
    // Swapping the arguments must change the result, or mirrored coordinates would get the same
    // noise.
    EXPECT_NE(ETMath::RandomHash12(1, 2), ETMath::RandomHash12(2, 1));
    EXPECT_EQ(ETMath::RandomHash13(orvik::Vector3(1, 2, 3)), ETMath::RandomHash13(1, 2, 3));
}

TEST(ETMathTest, FrameConversionsAndSizeScaling) {
    struct Case {
        double time, fps;
        std::int64_t rounded, floored;
    };
    // Halves round to the even neighbour: 0.5 s at 3 fps is 1.5 and gives 2, while 2.5 s at 1 fps
    // gives 2 and not 3. Likewise 37.5 becomes 38 but 34.5 becomes 34.
    const Case cases[] = {{0.5, 3, 2, 1}, {2.5, 1, 2, 2}, {1.25, 30, 38, 37}, {1.15, 30, 34, 34}, {0, 30, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ETMath::TimeToFrameIndex(c.time, c.fps), c.rounded) << c.time;
        EXPECT_EQ(ETMath::RoundTimeToFrameIndex(c.time, c.fps), c.rounded) << c.time;
        EXPECT_EQ(ETMath::FloorTimeToFrameIndex(c.time, c.fps), c.floored) << c.time;
    }
    // The lower bound belongs to the interval and the upper one does not, so adjoining intervals
    // never share a time.
    EXPECT_TRUE(ETMath::IsMiddleTime(3, 3, 5));
    EXPECT_FALSE(ETMath::IsMiddleTime(5, 3, 5));
    EXPECT_TRUE(ETMath::IsMoreThanTime(6, 5));
    EXPECT_FALSE(ETMath::IsMoreThanTime(5, 5));

    // 101 * 1.5 = 151.5 goes up to 152, while the exact 150 stays.
    EXPECT_EQ(ETMath::CeilVector2Int({100, 101}, 1.5f), orvik::Vector2Int(150, 152));
    EXPECT_EQ(ETMath::RoundToVector2Int({5, 7}, 0.5f), orvik::Vector2Int(2, 4));  // 2.5 -> 2, 3.5 -> 4
    // Each axis has its own factor: 2.5 rounds to 2 and 7.5 to 8, both to the even side.
    EXPECT_EQ(ETMath::RoundToVector2Int({10, 10}, orvik::Vector2(0.25f, 0.75f)), orvik::Vector2Int(2, 8));
    EXPECT_EQ(ETMath::CeilToEven({3, 4}), orvik::Vector2Int(4, 4));
    // Up means towards positive infinity, so -3 becomes -2 and not -4.
    EXPECT_EQ(ETMath::CeilToEven({-3, 0}), orvik::Vector2Int(-2, 0));
}

TEST(ETMathTest, MappingLerpFracAndClamp) {
    // The order is input range, value, output range. -50 lies a quarter of the way from -100 to
    // 100, and a quarter of the way from -1 to 1 is -0.5.
    EXPECT_DOUBLE_EQ(ETMath::MapValue(-100, 100, -50, -1, 1), -0.5);
    EXPECT_DOUBLE_EQ(ETMath::MapValue(-100, 100, 50, -1, 1), 0.5);
    EXPECT_DOUBLE_EQ(ETMath::MapValue(0, 100, 50, 0, 1), 0.5);
    EXPECT_DOUBLE_EQ(ETMath::MapValue(10, 20, 15, 100, 200), 150);
    EXPECT_NEAR(ETMath::MapValue10TimesLinear(1), 0.1, 1e-12);
    // 50.5 is the middle of 1 to 100 and gives 1, the geometric middle of 0.1 and 10. A straight
    // line would give 5.05.
    EXPECT_NEAR(ETMath::MapValue10TimesLinear(50.5), 1.0, 1e-12);
    EXPECT_NEAR(ETMath::MapValue10TimesLinear(100), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(ETMath::Lerp(2, 4, 0.25), 2.5);
    // The fraction is measured from the floor: -1.25 - (-2) = 0.75, so it is never negative.
    EXPECT_DOUBLE_EQ(ETMath::Frac(-1.25), 0.75);
    EXPECT_FLOAT_EQ(ETMath::Frac(orvik::Vector2(2.5f, -0.25f)).y, 0.75f);

    const ET::ETVector4Entity clamped = ETMath::Clamp({-1, 0.5, 2, 9}, {0, 0, 0, 0}, {1, 1, 1, 10});
    EXPECT_EQ(clamped.x, 0);
    EXPECT_EQ(clamped.y, 0.5);
    EXPECT_EQ(clamped.z, 1);
    EXPECT_EQ(clamped.w, 9);
    // Just the second component has its minimum above its maximum, and that is enough to reject
    // the whole call.
    EXPECT_THROW(ETMath::Clamp({0, 0, 0, 0}, {0, 2, 0, 0}, {1, 1, 1, 1}), std::invalid_argument);
}

// ---- ETColorHelper -----------------------------------------------------------------------------

TEST(ColorHelperTest, KnownHslValuesAndRoundTrips) {
    struct Case {
        orvik::Vector4 rgba;
        orvik::Vector3 hsl;
    };
    // Hue is a fraction of a full turn, so green is 1/3. For the last row the maximum is blue and
    // the spread 0.5, so the hue is (4 + (0.25 - 0.5) / 0.5) / 6 = 7/12. The greys have no spread,
    // and their hue and saturation must come out as 0.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 0.5f}},
        {{0, 1, 0, 1}, {1.0f / 3, 1, 0.5f}},
        {{0, 0, 1, 1}, {2.0f / 3, 1, 0.5f}},
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
        {{1, 1, 1, 1}, {0, 0, 1}},
        {{0.25f, 0.5f, 0.75f, 1}, {7.0f / 12, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        const orvik::Vector3 hsl = ETColorHelper::CGRGB_to_HSL(c.rgba);
        EXPECT_NEAR(hsl.x, c.hsl.x, 1e-4) << c.rgba.x << "," << c.rgba.y << "," << c.rgba.z;
        EXPECT_NEAR(hsl.y, c.hsl.y, 1e-4) << c.rgba.x << "," << c.rgba.y << "," << c.rgba.z;
        EXPECT_NEAR(hsl.z, c.hsl.z, 1e-4) << c.rgba.x << "," << c.rgba.y << "," << c.rgba.z;
        // Converts the computed value back, not the one from the table, so this is a true round
        // trip. Errors of both directions add up, hence the wider tolerance.
        const orvik::Vector3 rgb = ETColorHelper::CGHSL_to_RGB(hsl);
        EXPECT_NEAR(rgb.x, c.rgba.x, 1e-3);
        EXPECT_NEAR(rgb.y, c.rgba.y, 1e-3);
        EXPECT_NEAR(rgb.z, c.rgba.z, 1e-3);
    }
    const orvik::Vector3 hue = ETColorHelper::CGHUE_to_RGB(0.5f);  // cyan
    EXPECT_FLOAT_EQ(hue.x, 0);
    EXPECT_FLOAT_EQ(hue.y, 1);
    EXPECT_FLOAT_EQ(hue.z, 1);
}

TEST(ColorHelperTest, ClampPerComponentRejectsAnInvertedRange) {
    const orvik::Vector3 v = ETColorHelper::Clamp({-1, 0.5f, 3}, {0, 0, 0}, {1, 1, 2});
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    EXPECT_FLOAT_EQ(v.z, 2);
    // The range is inverted in the last component alone; one bad component fails the call.
    EXPECT_THROW(ETColorHelper::Clamp({0, 0, 0}, {0, 0, 1}, {1, 1, 0}), std::invalid_argument);
}

}  // namespace
}  // namespace support_helpers_test
