// The speed integration that includes the frame's own speed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "effects/framework/support/ETFrameSpeedTable.h"

namespace et_frame_speed_table_test {
namespace {

using ET::ETFrameSpeedTable;
using Speeds = ETFrameSpeedTable::SpeedMap;

Speeds Constant(double v, std::int64_t frames) {
    Speeds s;
    for (std::int64_t f = 0; f < frames; ++f) s[f] = v;
    return s;
}

// The message of the std::out_of_range that fn throws ("" when it throws none).
template <class Fn>
std::string OutOfRangeMessage(Fn&& fn) {
    try {
        fn();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "";
}

TEST(FrameSpeedTable, ConstantSpeedIncludesTheFrameItself) {
    // Speed 3 at 30 fps: 0.1 per frame, frame n gives (n + 1) * 0.1.
    ETFrameSpeedTable table;
    const Speeds s = Constant(3.0, 30);
    EXPECT_NEAR(table.ComputeOneFrameDisplacement(s, 0, 30, 1.0 / 30, "6_5_6"), 0.1, 1e-12);
    EXPECT_NEAR(table.ComputeOneFrameDisplacement(s, 29, 30, 1.0 / 30, "6_5_6"), 3.0, 1e-12);
    for (std::int64_t f = 0; f < 30; ++f)
        EXPECT_NEAR(table.ComputeOneFrameDisplacement(s, f, 30, 1.0 / 30, "6_5_6"), 0.1 * double(f + 1), 1e-12);
    EXPECT_EQ(table.BuildCount(), 1u);
}

TEST(FrameSpeedTable, RebuildsOnlyWhenAnEntryChanges) {
    ETFrameSpeedTable table;
    Speeds s = Constant(1.0, 10);
    EXPECT_NEAR(table.ComputeOneFrameDisplacement(s, 9, 10, 0.1, "6_5_3"), 1.0, 1e-12);
    EXPECT_NEAR(table.ComputeOneFrameDisplacement(Constant(1.0, 10), 4, 10, 0.1, "6_5_3"), 0.5, 1e-12);
    EXPECT_EQ(table.BuildCount(), 1u);

    s[5] = 4.0;  // one keyframe changed: frames from 5 on gain 3 * 0.1
    EXPECT_NEAR(table.ComputeOneFrameDisplacement(s, 4, 10, 0.1, "6_5_3"), 0.5, 1e-12);
    EXPECT_EQ(table.BuildCount(), 2u);
    EXPECT_NEAR(table.ComputeOneFrameDisplacement(s, 5, 10, 0.1, "6_5_3"), 0.9, 1e-12);
    EXPECT_NEAR(table.ComputeOneFrameDisplacement(s, 9, 10, 0.1, "6_5_3"), 1.3, 1e-12);
    EXPECT_EQ(table.BuildCount(), 2u);
    EXPECT_EQ(table.Speeds(), s);

    // A table with one more frame index differs too.
    Speeds longer = s;
    longer[10] = 1.0;
    table.ComputeOneFrameDisplacement(longer, 9, 10, 0.1, "6_5_3");
    EXPECT_EQ(table.BuildCount(), 3u);
}

TEST(FrameSpeedTable, LaterFramesOfAnEarlierBuildStayUnlessEmptiedFirst) {
    struct Case {
        ETFrameSpeedTable::Rebuild rebuild;
        bool keepsFrame7;
    };
    for (const Case c : {Case{ETFrameSpeedTable::Rebuild::KeepLaterFrames, true},
                         Case{ETFrameSpeedTable::Rebuild::EmptyFirst, false}}) {
        ETFrameSpeedTable table(c.rebuild);
        table.ComputeOneFrameDisplacement(Constant(1.0, 10), 0, 10, 0.5, "6_8_10");  // frame 7: 4.0
        // A shorter clip with another speed: frames 0..4 rebuilt with 2 * 0.5 per frame.
        EXPECT_NEAR(table.ComputeOneFrameDisplacement(Constant(2.0, 5), 4, 5, 0.5, "6_8_10"), 5.0, 1e-12);
        if (c.keepsFrame7) {
            EXPECT_NEAR(table.Displacements().at(7), 4.0, 1e-12);
        } else {
            EXPECT_EQ(table.Displacements().count(7), 0u);
            EXPECT_EQ(table.Displacements().size(), 5u);
        }
    }
}

TEST(FrameSpeedTable, MissingFrameFailsNamingTheEffectAndTheFrame) {
    ETFrameSpeedTable table;
    Speeds s = Constant(2.0, 10);
    s.erase(4);
    const std::string message =
        OutOfRangeMessage([&] { table.ComputeOneFrameDisplacement(s, 2, 10, 0.25, "6_5_6"); });
    EXPECT_NE(message.find("6_5_6"), std::string::npos) << message;
    EXPECT_NE(message.find("frame=4"), std::string::npos) << message;
    // The new table is kept with the sums of the frames before the gap; a later call with it
    // finds those and fails again beyond the gap.
    EXPECT_EQ(table.Speeds(), s);
    EXPECT_NEAR(table.Displacements().at(3), 2.0, 1e-12);
    EXPECT_EQ(table.Displacements().count(4), 0u);
    EXPECT_NEAR(table.ComputeOneFrameDisplacement(s, 1, 10, 0.25, "6_5_6"), 1.0, 1e-12);
    EXPECT_NE(OutOfRangeMessage([&] { table.ComputeOneFrameDisplacement(s, 6, 10, 0.25, "6_5_6"); }).find("frame=4"),
              std::string::npos);
}

TEST(FrameSpeedTable, FrameOutsideTheClipFailsNamingIt) {
    ETFrameSpeedTable table;
    const std::string message =
        OutOfRangeMessage([&] { table.ComputeOneFrameDisplacement(Constant(1.0, 10), 12, 10, 0.1, "6_6_3"); });
    EXPECT_NE(message.find("6_6_3"), std::string::npos) << message;
    EXPECT_NE(message.find("frame=12"), std::string::npos) << message;
    EXPECT_FALSE(OutOfRangeMessage([&] { table.ComputeOneFrameDisplacement(Constant(1.0, 10), -1, 10, 0.1, "6_6_3"); })
                     .empty());
}

}  // namespace
}  // namespace et_frame_speed_table_test
