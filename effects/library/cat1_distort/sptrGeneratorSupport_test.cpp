// The shared steps of the layer-transform generators: seeds, the per-frame record table and the
// running phase sum.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace sptr_generator_support_test {
namespace {

using ET::ETVector4Entity;
using ET::sptr::EntryFor;
using ET::sptr::FrameRecords;
using ET::sptr::ReloadedEntry;
using ET::sptr::RunningPhaseSum;
using ET::sptr::Seed;
using ET::sptr::StoreXYZ;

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

TEST(SptrGeneratorSupport, PhaseSumsMayBeKeptInAHashedMap) {
    // The same steps as over an ordered map: f(i) = i + 1, k = 2, s0 = 0.5, tpf = 0.1.
    std::unordered_map<std::int64_t, double> cache;
    auto f = [](std::int64_t i) { return static_cast<double>(i + 1); };
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, 0, 2.0, 0.5, 0.1, f), 0.5);
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, 1, 2.0, 0.5, 0.1, f), 0.9);
    // A seek to frame 4 with no entry for 3: 0.5 + 2 x 0.1 x (1 + 2 + 3 + 4) = 2.5.
    EXPECT_DOUBLE_EQ(RunningPhaseSum(cache, 4, 2.0, 0.5, 0.1, f), 2.5);
    EXPECT_DOUBLE_EQ(cache.at(4), 2.5);
    EXPECT_EQ(cache.size(), 3u);
}

TEST(SptrGeneratorSupport, StoreXYZCreatesTheRecordNeutralOnceAndRewritesOnlyXYZ) {
    struct Case {
        const char* name;
        ETVector4Entity neutral;
    };
    for (const Case& c : {Case{"position", ET::sptr::NeutralPosition()}, Case{"scale", ET::sptr::NeutralScale()}}) {
        SCOPED_TRACE(c.name);
        FrameRecords records;
        StoreXYZ(records, 3, c.neutral, ETVector4Entity(2.0, -3.0, 4.0, 9.0));
        ASSERT_EQ(records.size(), 1u);
        const auto first = records.at(3);
        EXPECT_EQ(first->pkgValue_Vector4.x, 2.0);
        EXPECT_EQ(first->pkgValue_Vector4.y, -3.0);
        EXPECT_EQ(first->pkgValue_Vector4.z, 4.0);
        EXPECT_EQ(first->pkgValue_Vector4.w, c.neutral.w);  // w of the value is not copied
        // A second reload of the frame writes into the same record.
        StoreXYZ(records, 3, c.neutral, ETVector4Entity(5.0, 6.0, 7.0, 8.0));
        EXPECT_EQ(records.at(3), first);
        EXPECT_EQ(first->pkgValue_Vector4.x, 5.0);
        EXPECT_EQ(first->pkgValue_Vector4.z, 7.0);
        EXPECT_EQ(first->pkgValue_Vector4.w, c.neutral.w);
        // EntryFor hands out the stored record and leaves it as it is.
        EXPECT_EQ(EntryFor(records, 3, ETVector4Entity(-1.0, -1.0, -1.0, -1.0)), first);
        EXPECT_EQ(first->pkgValue_Vector4.y, 6.0);
        // A new frame starts from the neutral vector.
        const auto& fresh = EntryFor(records, -2, c.neutral);
        EXPECT_EQ(fresh->pkgValue_Vector4.x, c.neutral.x);
        EXPECT_EQ(fresh->pkgValue_Vector4.w, c.neutral.w);
        EXPECT_NE(fresh, first);
        EXPECT_EQ(records.size(), 2u);
    }
}

TEST(SptrGeneratorSupport, AFrameNeverReloadedFailsNamingKeyTypeAndFrameAndInsertsNothing) {
    FrameRecords records;
    StoreXYZ(records, 4, ET::sptr::NeutralScale(), ETVector4Entity(2.0, 2.0, 2.0, 2.0));
    EXPECT_EQ(ReloadedEntry(records, 4, "9_9_9", "_Scale"), records.at(4));
    try {
        (void)ReloadedEntry(records, 61, "9_9_9", "_Scale");
        ADD_FAILURE() << "frame 61 was never reloaded";
    } catch (const std::out_of_range& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("<9_9_9>"), std::string::npos) << what;
        EXPECT_NE(what.find("_Scale"), std::string::npos) << what;
        EXPECT_NE(what.find("61"), std::string::npos) << what;
    }
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(records.count(61), 0u);
}

}  // namespace
}  // namespace sptr_generator_support_test
