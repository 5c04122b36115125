// The shared steps of the layer-transform generators: seeds and the running phase sum.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "effects/library/cat1_distort/generators/ETSptrGeneratorSupport.h"

namespace {

using ET::sptr::RunningPhaseSum;
using ET::sptr::Seed;

TEST(SptrGeneratorSupport, SeedTruncatesTheLevelTimesTenThousandTowardZero) {
    EXPECT_EQ(Seed(0.0), 0);
    EXPECT_EQ(Seed(0.12345), 1234);
    EXPECT_EQ(Seed(-0.12345), -1234);
    EXPECT_EQ(Seed(500.0), 5000000);
}

TEST(SptrGeneratorSupport, PlayingForwardFollowsTheFrequencyOfEachFrame) {
    // f(i) = i + 1 at 10 frames per second, k = 2, s0 = 0.5.
    std::map<std::int64_t, double> cache;
    std::int64_t reads = 0;
    auto f = [&](std::int64_t i) {
        ++reads;
        return static_cast<double>(i + 1);
    };
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, 0, 2.0, 0.5, 0.1, f), 0.5);
    EXPECT_EQ(reads, 0);
    // Frame 1 continues from frame 0 with f(1) = 2: 0.5 + 2 x 2 x 0.1.
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, 1, 2.0, 0.5, 0.1, f), 0.9);
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, 2, 2.0, 0.5, 0.1, f), 0.9 + 2 * 3 * 0.1);
    EXPECT_EQ(reads, 2);  // one read per step
}

TEST(SptrGeneratorSupport, ASeekRestartsFromTheStartOverEveryEarlierFrame) {
    std::map<std::int64_t, double> cache;
    auto f = [](std::int64_t) { return 3.0; };
    // Frame 5 with no entry for 4: s0 + 5 x k x f x tpf = 1 + 5 x 1 x 3 x 0.5.
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, 5, 1.0, 1.0, 0.5, f), 8.5);
    EXPECT_DOUBLE_EQ(cache.at(5), 8.5);
    // A stale entry for the frame is replaced.
    cache[7] = 100.0;
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, 7, 1.0, 1.0, 0.5, f), 1.0 + 7 * 1.5);
    // Negative frames give the start value.
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, -3, 1.0, 1.0, 0.5, f), 1.0);
}

}  // namespace
