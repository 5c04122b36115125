// The speed integral of the LED lamps and the dot array: the current frame's speed counts, the
// table is cached per speed map, frames outside the clip are clamped, a missing speed fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "effects/library/cat5_key/ETFrameSpeedIntegral.h"

namespace et_frame_speed_integral_test {
namespace {

using ET::ETFrameSpeedDisplacement;
using ET::ETFrameSpeedMap;

ETFrameSpeedMap Constant(double v, std::int64_t frames) {
    ETFrameSpeedMap m;
    for (std::int64_t i = 0; i < frames; ++i) m[i] = v;
    return m;
}

TEST(FrameSpeedIntegral, SumsTheSpeedsUpToAndIncludingTheFrame) {
    struct Case {
        const char* name;
        ETFrameSpeedMap speeds;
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
        ETFrameSpeedMap cacheSpeed, cacheDisplacement;
        EXPECT_NEAR(ETFrameSpeedDisplacement("_Speed", c.speeds, c.frame, c.total, c.tpf, cacheSpeed, cacheDisplacement),
                    c.want, 1e-12);
        EXPECT_EQ(cacheSpeed, c.speeds);
        EXPECT_EQ(cacheDisplacement.size(), static_cast<size_t>(c.total));
    }
}

// The table is kept while the speed map is the same entry by entry; any difference rebuilds it.
TEST(FrameSpeedIntegral, CachedPerSpeedMapAndRebuiltWhenItChanges) {
    ETFrameSpeedMap speeds = Constant(1, 6);
    ETFrameSpeedMap cacheSpeed, cacheDisplacement;
    EXPECT_NEAR(ETFrameSpeedDisplacement("_Speed", speeds, 3, 6, 0.5, cacheSpeed, cacheDisplacement), 2.0, 1e-12);
    // A value planted in the table is what a lookup with the same map returns: nothing is summed again.
    cacheDisplacement[3] = 42.0;
    EXPECT_EQ(ETFrameSpeedDisplacement("_Speed", speeds, 3, 6, 0.5, cacheSpeed, cacheDisplacement), 42.0);

    struct Change {
        const char* name;
        std::int64_t frame;
        double speed;
        double wantAt4;  // frame 4 of the rebuilt table, tpf 0.5
    };
    const Change changes[] = {{"a later speed changes", 5, 9, 2.5},   // frame 4 does not see frame 5
                              {"an earlier speed changes", 1, 3, 3.5},
                              {"a frame added beyond the clip", 7, 1, 3.5}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        cacheDisplacement[3] = 42.0;
        speeds[c.frame] = c.speed;
        EXPECT_NEAR(ETFrameSpeedDisplacement("_Speed", speeds, 4, 6, 0.5, cacheSpeed, cacheDisplacement), c.wantAt4,
                    1e-12);
        EXPECT_NE(cacheDisplacement.at(3), 42.0);
        EXPECT_EQ(cacheSpeed, speeds);
    }
    // The rebuilt table drops the frames of an earlier, longer clip.
    cacheDisplacement[20] = 7.0;
    speeds[0] = 2;
    ETFrameSpeedDisplacement("_Speed", speeds, 0, 6, 0.5, cacheSpeed, cacheDisplacement);
    EXPECT_EQ(cacheDisplacement.count(20), 0u);
}

TEST(FrameSpeedIntegral, MissingSpeedOrEmptyClipFailsNamingTheKeyAndTheFrame) {
    const ETFrameSpeedMap shortMap = Constant(1, 5);  // frames 0 … 4 of a clip of 8
    ETFrameSpeedMap cacheSpeed, cacheDisplacement;
    try {
        ETFrameSpeedDisplacement("_RandomSpread", shortMap, 2, 8, 0.5, cacheSpeed, cacheDisplacement);
        ADD_FAILURE() << "a speed map without frame 5 did not fail";
    } catch (const std::out_of_range& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("_RandomSpread"), std::string::npos) << text;
        EXPECT_NE(text.find("frame 5"), std::string::npos) << text;
    }
    // The frames summed before the gap are right and stay in the table.
    EXPECT_NEAR(ETFrameSpeedDisplacement("_RandomSpread", shortMap, 2, 8, 0.5, cacheSpeed, cacheDisplacement), 1.5,
                1e-12);
    EXPECT_THROW(ETFrameSpeedDisplacement("_RandomSpread", shortMap, 6, 8, 0.5, cacheSpeed, cacheDisplacement),
                 std::out_of_range);

    const ETFrameSpeedMap gap = {{0, 1}, {2, 1}};
    EXPECT_THROW(ETFrameSpeedDisplacement("_Speed", gap, 0, 3, 0.5, cacheSpeed, cacheDisplacement), std::out_of_range);
    try {
        ETFrameSpeedDisplacement("_Speed", Constant(1, 3), 0, 0, 0.5, cacheSpeed, cacheDisplacement);
        ADD_FAILURE() << "a clip without frames did not fail";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("_Speed"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace et_frame_speed_integral_test
