// orvik::Random: the seeded draws of a closed float range and a half-open integer range.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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

// The process-wide generator: one instance, seeded with the fixed seed, so its draws repeat from
// run to run. The first output of splitmix64 from the state 0 is 0xE220A8397B1DCDAF (the published
// reference sequence); its top 24 bits are 0xE220A8.
TEST(RandomTest, GlobalIsOneInstanceStartingAtTheFixedSeed) {
    EXPECT_EQ(&orvik::Random::Global(), &orvik::Random::Global());
    EXPECT_EQ(orvik::Random::kGlobalSeed, 0);
    // A fresh process (the check runs in a re-executed child, where nothing has drawn yet): the
    // first global draw in [0.001, 0.01) is 0.001 + 0.009 * 0xE220A8 / 2^24.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const float expected = 0.001f + (0.01f - 0.001f) * (static_cast<float>(0xE220A8) / 16777216.0f);
    EXPECT_EXIT(std::exit(orvik::Random::GlobalRange(0.001f, 0.01f) == expected ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

TEST(RandomTest, GlobalRangeDrawsTheSeededSequenceWithinItsHalfOpenRange) {
    orvik::Random::Global().InitState(orvik::Random::kGlobalSeed);
    orvik::Random reference(orvik::Random::kGlobalSeed);
    int low = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = orvik::Random::GlobalRange(0.001f, 0.01f);
        ASSERT_EQ(v, 0.001f + (0.01f - 0.001f) * reference.Value()) << "draw " << i;
        ASSERT_GE(v, 0.001f);
        ASSERT_LT(v, 0.01f);
        low += v < 0.0019f;
    }
    // A tenth of the range takes about a tenth of the draws (2000 expected).
    EXPECT_GT(low, 1700);
    EXPECT_LT(low, 2300);
    // The global draws advance the one shared sequence.
    orvik::Random::Global().InitState(orvik::Random::kGlobalSeed);
    const float first = orvik::Random::GlobalRange(0.0f, 1.0f);
    EXPECT_NE(orvik::Random::Global().Range(0.0f, 1.0f), first);
    EXPECT_EQ(orvik::Random::GlobalRange(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace random_test
