// The speed integral of the LED lamps and the dot array: the current frame's speed counts, the
// table is kept per speed map, frames outside the clip are clamped, a missing speed or an empty
// clip fails naming the key and the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "effects/library/cat5_key/ETFrameSpeedIntegral.h"

namespace et_frame_speed_integral_test {
namespace {

using ET::ETClipFrameDisplacement;
using ET::ETFrameSpeedTable;
using SpeedMap = ETFrameSpeedTable::SpeedMap;

SpeedMap Constant(double v, std::int64_t frames) {
    SpeedMap m;
    for (std::int64_t i = 0; i < frames; ++i) m[i] = v;
    return m;
}

ETFrameSpeedTable Table() { return ETFrameSpeedTable(ETFrameSpeedTable::Rebuild::EmptyFirst); }

TEST(FrameSpeedIntegral, SumsTheSpeedsUpToAndIncludingTheFrame) {
    struct Case {
        const char* name;
        SpeedMap speeds;
        std::int64_t total, frame;
        double tpf, want;
    };
    const Case cases[] = {
        {"frame 0 at 30 fps", Constant(1, 10), 10, 0, 1.0 / 30, 1.0 / 30},
        {"frame 4 at 30 fps", Constant(1, 10), 10, 4, 1.0 / 30, 5.0 / 30},
        {"last frame", Constant(1, 10), 10, 9, 1.0 / 30, 10.0 / 30},
        {"varying speeds", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 4, 2, 0.5, (1 + 2 + 3) * 0.5},
        {"negative speeds", {{0, -2}, {1, 1}, {2, -3}}, 3, 2, 0.25, (-2 + 1 - 3) * 0.25},
        {"before the clip: its first frame", Constant(2, 5), 5, -3, 0.1, 0.2},
        {"after the clip: its last frame", {{0, 1}, {1, 2}, {2, 4}}, 3, 50, 0.5, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ETFrameSpeedTable table = Table();
        EXPECT_NEAR(ETClipFrameDisplacement(table, c.speeds, c.frame, c.total, c.tpf, "5_24_0 _Speed"), c.want, 1e-12);
        EXPECT_EQ(table.Speeds(), c.speeds);
        EXPECT_EQ(table.Displacements().size(), static_cast<size_t>(c.total));
    }
}

// The table is kept while the speed map is the same entry by entry; any difference rebuilds it,
// and a rebuilt table holds the frames of the current clip only.
TEST(FrameSpeedIntegral, KeptPerSpeedMapAndRebuiltWhenItChanges) {
    SpeedMap speeds = Constant(1, 6);
    ETFrameSpeedTable table = Table();
    EXPECT_NEAR(ETClipFrameDisplacement(table, speeds, 3, 6, 0.5, "k"), 2.0, 1e-12);
    EXPECT_NEAR(ETClipFrameDisplacement(table, speeds, 5, 6, 0.5, "k"), 3.0, 1e-12);
    EXPECT_EQ(table.BuildCount(), 1u);

    struct Change {
        const char* name;
        std::int64_t frame;
        double speed;
        double wantAt4;  // frame 4 of the rebuilt table, tpf 0.5
    };
    const Change changes[] = {{"a later speed changes", 5, 9, 2.5},  // frame 4 does not see frame 5
                              {"an earlier speed changes", 1, 3, 3.5},
                              {"a frame added beyond the clip", 7, 1, 3.5}};
    std::size_t builds = table.BuildCount();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        speeds[c.frame] = c.speed;
        EXPECT_NEAR(ETClipFrameDisplacement(table, speeds, 4, 6, 0.5, "k"), c.wantAt4, 1e-12);
        EXPECT_EQ(table.BuildCount(), ++builds);
        EXPECT_EQ(table.Speeds(), speeds);
    }
    // A longer clip, then a shorter one: the frames past the shorter clip are gone.
    const SpeedMap longMap = Constant(1, 20);
    ETClipFrameDisplacement(table, longMap, 15, 20, 0.5, "k");
    EXPECT_EQ(table.Displacements().count(15), 1u);
    ETClipFrameDisplacement(table, Constant(2, 6), 15, 6, 0.5, "k");
    EXPECT_EQ(table.Displacements().count(15), 0u);
    EXPECT_NEAR(table.Displacements().at(5), 6.0, 1e-12);
}

TEST(FrameSpeedIntegral, MissingSpeedOrEmptyClipFailsNamingTheKeyAndTheFrame) {
    const SpeedMap shortMap = Constant(1, 5);  // frames 0 … 4 of a clip of 8
    ETFrameSpeedTable table = Table();
    try {
        ETClipFrameDisplacement(table, shortMap, 2, 8, 0.5, "5_25_0 _RandomSpread");
        ADD_FAILURE() << "a speed map without frame 5 did not fail";
    } catch (const std::out_of_range& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("5_25_0 _RandomSpread"), std::string::npos) << text;
        EXPECT_NE(text.find("frame=5"), std::string::npos) << text;
    }
    // The frames summed before the gap are right and stay in the table; the later ones fail.
    EXPECT_NEAR(ETClipFrameDisplacement(table, shortMap, 2, 8, 0.5, "k"), 1.5, 1e-12);
    EXPECT_THROW(ETClipFrameDisplacement(table, shortMap, 6, 8, 0.5, "k"), std::out_of_range);

    const SpeedMap gap = {{0, 1}, {2, 1}};
    EXPECT_THROW(ETClipFrameDisplacement(table, gap, 0, 3, 0.5, "k"), std::out_of_range);
    try {
        ETClipFrameDisplacement(table, Constant(1, 3), 0, 0, 0.5, "5_24_0 _Speed");
        ADD_FAILURE() << "a clip without frames did not fail";
    } catch (const std::out_of_range& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("5_24_0 _Speed"), std::string::npos) << text;
        EXPECT_NE(text.find("frame=0"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace et_frame_speed_integral_test
