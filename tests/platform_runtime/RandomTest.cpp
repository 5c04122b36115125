// orvik::Random: the seeded draws of a closed float range and a half-open integer range.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/runtime/Random.h"

namespace random_test {
namespace {

TEST(RandomTest, EqualSeedsGiveEqualDrawsAndOtherSeedsOtherOnes) {
    auto draws = [](std::int32_t seed) {
        orvik::Random r(seed);
        std::vector<double> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(r.RangeInclusive(0.0f, 110.0f));
            out.push_back(r.RangeInt(-180, 180));
        }
        return out;
    };
    EXPECT_EQ(draws(12345), draws(12345));
    EXPECT_EQ(draws(-7), draws(-7));
    EXPECT_NE(draws(12345), draws(12346));
    // Restarting the state replays the sequence.
    orvik::Random r(99);
    const float first = r.RangeInclusive(0.0f, 1.0f);
    r.InitState(99);
    EXPECT_EQ(r.RangeInclusive(0.0f, 1.0f), first);
}

TEST(RandomTest, RangeIntStaysInItsHalfOpenRangeAndReachesEveryValue) {
    orvik::Random r(2024);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t v = r.RangeInt(-180, 180);
        ASSERT_GE(v, -180);
        ASSERT_LT(v, 180);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 360u);
    EXPECT_EQ(*seen.begin(), -180);
    EXPECT_EQ(*seen.rbegin(), 179);
    // An empty or inverted range gives its minimum.
    EXPECT_EQ(r.RangeInt(5, 5), 5);
    EXPECT_EQ(r.RangeInt(5, -3), 5);
    // The whole 32-bit range does not overflow.
    const std::int32_t wide = r.RangeInt(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, RangeInclusiveStaysInItsClosedRangeAndSpreadsOverIt) {
    orvik::Random r(7);
    int low = 0, high = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.RangeInclusive(0.0f, 110.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 110.0f);
        low += v < 11.0f;
        high += v > 99.0f;
    }
    // About a tenth of the draws fall in each end tenth (2000 expected; far more than 5 sigma apart).
    EXPECT_GT(low, 1700);
    EXPECT_LT(low, 2300);
    EXPECT_GT(high, 1700);
    EXPECT_LT(high, 2300);
    EXPECT_EQ(r.RangeInclusive(3.5f, 3.5f), 3.5f);
}

}  // namespace
}  // namespace random_test
