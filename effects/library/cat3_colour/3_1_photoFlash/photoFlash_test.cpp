// The photo flashes 3_1_0 and 3_1_1: the seeded subtractive generator, the flash rhythm of the
// per-clip table with and without random inversions, the table's rebuild rule, the flash colour
// against a CPU reference, the plain copies and the frames outside the clip.
//
// The generator's numbers and the level-0.5 table below were computed by a separate script that
// follows the generator's seeding and draw steps in 32-bit integers, not by this engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat3_colour/3_1_photoFlash/ETPhotoFlash.h"
#include "effects/library/cat3_colour/3_1_photoFlash/ETSubtractiveRandom.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "support/RecordingDebugSink.h"

namespace photo_flash_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;
using orvik::testing_support::ScopedDebugSink;
using Flash = ET::ETPhotoFlashEffect;

// ---- schema ------------------------------------------------------------------------------------

KeySpec FlashSpec(const char* key, std::string (*description)(), const char* text) {
    return {key, description, text, 20211021,
            {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
             {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "闪光颜色"},
             {"_Opacity", ETParamType::Double, "1", "透明度", Style::Slider, 0, 1},
             {"_Speed", ETParamType::Double, "0.5", "闪光持续时间(秒)"},
             {"_LoopTransparent", ETParamType::Double, "1", "闪光间隔时间(秒)"},
             {"_RandomLevel", ETParamType::Double, "1", "随机闪光概率 0～1", Style::Slider, 0, 1}}};
}

class PhotoFlashSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(PhotoFlashSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(GetParam());
    EXPECT_TRUE(MakeLoaded(GetParam().key)->NeedRetain());
}
INSTANTIATE_TEST_SUITE_P(
    PhotoFlash, PhotoFlashSchema,
    ::testing::Values(FlashSpec("3_1_0", &ET::ETEffect_3_1_0_photoFlash::GetEffectDescription, "<3_1_0>[闪光灯]"),
                      FlashSpec("3_1_1", &ET::ETEffect_3_1_1_photoFlash::GetEffectDescription, "<3_1_1>[闪光灯]")),
    KeySpecName);

// ---- the generator -----------------------------------------------------------------------------

TEST(SubtractiveRandom, FirstDrawsOfSeeds) {
    struct Row {
        std::int32_t seed;
        std::vector<double> draws;
    };
    const Row rows[] = {
        {125, {0.029407543609574226, 0.49465255834844546, 0.14152149909246783, 0.23852751461720445, 0.6417506247021959}},
        {0, {0.72624326996795985, 0.81732535959096875, 0.76802268939466345, 0.5581611914365372, 0.2060331540210327}},
        // The magnitude of the seed counts: -1 gives the sequence of 1.
        {1, {0.24866858415709278, 0.11074397718102856, 0.46701067987224587, 0.77160412202198247, 0.65751889378648198}},
        {-1, {0.24866858415709278, 0.11074397718102856, 0.46701067987224587, 0.77160412202198247, 0.65751889378648198}},
        // 161803398 - 2^31 + 1 is negative: the seeding overflows 32 bits and wraps (the third draw
        // differs from the one of unbounded integers, 0.76802268939466345); -2^31 counts as 2^31 - 1.
        {std::numeric_limits<std::int32_t>::max(),
         {0.72624326996795985, 0.81732535959096875, 0.76802269218863117, 0.5581611914365372, 0.2060331540210327}},
        {std::numeric_limits<std::int32_t>::min(),
         {0.72624326996795985, 0.81732535959096875, 0.76802269218863117, 0.5581611914365372, 0.2060331540210327}},
        {161803398, {0.76326259028318455, 0.17985960849554261, 0.7884871702587638, 0.0059643765007911138, 0.048626574710303253}},
    };
    for (const Row& r : rows) {
        ET::ETSubtractiveRandom random(r.seed);
        for (size_t k = 0; k < r.draws.size(); ++k) EXPECT_EQ(random.NextDouble(), r.draws[k]) << "seed " << r.seed << " draw " << k;
    }
}

TEST(SubtractiveRandom, ThirtyDrawsOfSeed125AndTheRangeOfALongRun) {
    ET::ETSubtractiveRandom random(125);
    // The 30 draws of the level-0.5 table below, to six places.
    const double first30[] = {0.029408, 0.494653, 0.141521, 0.238528, 0.641751, 0.796111, 0.913114, 0.152728,
                              0.442137, 0.367592, 0.383222, 0.056620, 0.564041, 0.501421, 0.478634, 0.095479,
                              0.407254, 0.495263, 0.060979, 0.715202, 0.425725, 0.515139, 0.117528, 0.700860,
                              0.950656, 0.924160, 0.404639, 0.138615, 0.073440, 0.751059};
    for (size_t k = 0; k < 30; ++k) EXPECT_NEAR(random.NextDouble(), first30[k], 5e-7) << k;
    double lo = 1, hi = 0;
    for (int k = 0; k < 100000; ++k) {
        const double r = random.NextDouble();
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_GE(lo, 0.0);
    EXPECT_LT(hi, 1.0);
    EXPECT_LT(lo, 1e-3);
    EXPECT_GT(hi, 1 - 1e-3);
}

// ---- rendering ---------------------------------------------------------------------------------

// 16x16 colours with an alpha pattern (no pixel is white or the flash colour).
const Image& Input() {
    static const Image img = GradientFixture();
    return img;
}

struct Values {
    double speed = 0.5, loop = 1, level = 0;
    Color color{1, 1, 1, 1};
    double opacity = 1;
};

std::shared_ptr<Flash> MakeFlash(const std::string& key, const Values& v) {
    auto e = MakeLoadedAs<Flash>(key);
    SetDouble(*e, "_Speed", v.speed);
    SetDouble(*e, "_LoopTransparent", v.loop);
    SetDouble(*e, "_RandomLevel", v.level);
    SetColor(*e, "_Color", v.color);
    SetDouble(*e, "_Opacity", v.opacity);
    return e;
}

// Frame `frame` of a clip of `total` frames at `fps`, as a host renders it.
Image RenderFrame(Flash& e, std::int64_t frame, std::int64_t total, std::int32_t fps = 30) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = ctx.RFI = frame;
    ctx.TotalFrame = ctx.ClipEndIndex = total;
    e.SetFPSParameter(ctx);
    return RenderRoot(e, Input());
}

// The flash over the input: rgb + (colour - rgb) x colour alpha x opacity, the alpha kept.
Image FlashReference(const Color& c, double opacity) {
    const double k = std::clamp(c.a * opacity, 0.0, 1.0);
    return MapPixels(Input(), [&](const Rgba& p) -> Rgba {
        return {p[0] + (c.r - p[0]) * k, p[1] + (c.g - p[1]) * k, p[2] + (c.b - p[2]) * k, p[3]};
    });
}

// 'C' where the frame is an exact copy of the input, 'F' where it is the white flash at full
// opacity (within one step), '?' otherwise.
char Classify(const Image& got) {
    if (got == Input()) return 'C';
    static const Image flash = FlashReference(Color(1, 1, 1, 1), 1);
    return MaxDifference(got, flash) <= 1 ? 'F' : '?';
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}
const std::string kHalfCopyHalfFlash = std::string(15, 'C') + std::string(15, 'F');
const std::string kHalfFlashHalfCopy = std::string(15, 'F') + std::string(15, 'C');

TEST(PhotoFlashRender, RhythmOfTheTable) {
    struct Row {
        const char* key;
        std::int32_t fps;
        double speed, loop, level;
        std::string want;  // frames 0 .. size - 1 of a clip of that many frames
    };
    const Row rows[] = {
        // 30 fps, interval 1 s, duration 0.5 s: 15 frames copy, then 15 flash, every 30 frames.
        {"3_1_0", 30, 0.5, 1, 0, Repeat(kHalfCopyHalfFlash, 2)},
        {"3_1_1", 30, 0.5, 1, 0, Repeat(kHalfCopyHalfFlash, 2)},
        // Level 1: every draw is below 1, so every answer is inverted.
        {"3_1_0", 30, 0.5, 1, 1, Repeat(kHalfFlashHalfCopy, 2)},
        {"3_1_1", 30, 0.5, 1, 1, Repeat(kHalfFlashHalfCopy, 2)},
        // 10 fps, interval 0.5 s (5 frames), duration 0.2 s (2 frames).
        {"3_1_0", 10, 0.2, 0.5, 0, Repeat("CCFFF", 4)},
        // An interval below one frame (0.01 s at 30 fps): the frame index is the position, so only
        // the first 15 frames of the clip lie within the duration.
        {"3_1_0", 30, 0.5, 0.01, 0, std::string(15, 'C') + std::string(25, 'F')},
        // A duration below one frame counts every frame as within it.
        {"3_1_0", 30, 0.01, 1, 0, std::string(40, 'C')},
        {"3_1_0", 30, 0.01, 1, 1, std::string(40, 'F')},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " fps " + std::to_string(r.fps) + " speed " + std::to_string(r.speed) +
                     " loop " + std::to_string(r.loop) + " level " + std::to_string(r.level));
        auto e = MakeFlash(r.key, {r.speed, r.loop, r.level});
        const auto total = static_cast<std::int64_t>(r.want.size());
        std::string got;
        for (std::int64_t f = 0; f < total; ++f) got += Classify(RenderFrame(*e, f, total, r.fps));
        EXPECT_EQ(got, r.want);
        ASSERT_EQ(e->ValuePairs().size(), r.want.size());
        for (size_t i = 0; i < r.want.size(); ++i) EXPECT_EQ(e->ValuePairs()[i], r.want[i] == 'C') << "frame " << i;
    }
}

TEST(PhotoFlashRender, HalfLevelTableIsSeededAndOrderFree) {
    // Seed 15 + 50 + 30 + 30 = 125; a draw <= 0.5 inverts the frame's answer.
    const std::string want = "FFFFCCCFFFFFCCFCCCCFCFCFFFCCCF";
    for (const char* key : {"3_1_0", "3_1_1"}) {
        SCOPED_TRACE(key);
        ScopedDebugSink log;
        auto backwards = MakeFlash(key, {0.5, 1, 0.5});
        std::string got(30, ' ');
        for (std::int64_t f = 29; f >= 0; --f) got[static_cast<size_t>(f)] = Classify(RenderFrame(*backwards, f, 30));
        EXPECT_EQ(got, want);

        auto strided = MakeFlash(key, {0.5, 1, 0.5});
        std::string gotStrided(30, ' ');
        for (std::int64_t k = 0; k < 30; ++k) {
            const std::int64_t f = (k * 7 + 3) % 30;  // 3, 10, 17, 24, 1, ...: every frame once
            gotStrided[static_cast<size_t>(f)] = Classify(RenderFrame(*strided, f, 30));
        }
        EXPECT_EQ(gotStrided, want);

        // One table per effect, built on its first frame and logged with its seed.
        const std::string seedLine = "算子：125 time:30 iSpeed:15 iLoopTransparent:30 rl:0.5";
        size_t seedLogs = 0;
        for (const auto& entry : log->entries) {
            if (entry.text.find("算子：") == std::string::npos) continue;
            ++seedLogs;
            EXPECT_EQ(entry.text, seedLine);
            EXPECT_EQ(entry.type, COMDebug::LogType::Log);
        }
        EXPECT_EQ(seedLogs, 2u);
        EXPECT_TRUE(log->Errors().empty());
    }
}

TEST(PhotoFlashRender, TableKeepsThroughAFrameRateChangeAndFollowsTheClipLength) {
    auto e = MakeFlash("3_1_0", {0.5, 1, 0});
    // 30 fps: frame 20 lies in the flashing half of the first interval.
    EXPECT_EQ(Classify(RenderFrame(*e, 20, 60, 30)), 'F');
    // The frame rate alone does not rebuild the table (at 60 fps frame 20 would copy).
    EXPECT_EQ(Classify(RenderFrame(*e, 20, 60, 60)), 'F');
    EXPECT_EQ(e->ValuePairs().size(), 60u);
    // Another clip length does, now at 60 fps: 30 frames copy, 30 flash.
    EXPECT_EQ(Classify(RenderFrame(*e, 20, 90, 60)), 'C');
    EXPECT_EQ(Classify(RenderFrame(*e, 30, 90, 60)), 'F');
    EXPECT_EQ(e->ValuePairs().size(), 90u);
    // So does another duration: 0.25 s at 60 fps is 15 frames.
    SetDouble(*e, "_Speed", 0.25);
    EXPECT_EQ(Classify(RenderFrame(*e, 20, 90, 60)), 'F');
    EXPECT_EQ(Classify(RenderFrame(*e, 14, 90, 60)), 'C');
}

TEST(PhotoFlashRender, FlashLaysTheColourOverTheInputAndKeepsItsAlpha) {
    struct Row {
        Color color;
        double opacity;
    };
    const Row rows[] = {
        {Color(1, 1, 1, 1), 1},
        {Color(1, 0, 0, 1), 0.5},
        {Color(0.2f, 0.6f, 1, 0.5f), 0.8},
        {Color(0, 0, 0, 1), 0.25},
        {Color(1, 1, 1, 1), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("colour " + std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," +
                     std::to_string(r.color.b) + "," + std::to_string(r.color.a) + " opacity " + std::to_string(r.opacity));
        for (const char* key : {"3_1_0", "3_1_1"}) {
            Values v;
            v.color = r.color;
            v.opacity = r.opacity;
            auto e = MakeFlash(key, v);
            // Frame 20 of 30 flashes, frame 5 copies.
            EXPECT_LE(MaxDifference(RenderFrame(*e, 20, 30), FlashReference(r.color, r.opacity)), 1) << key;
            EXPECT_EQ(RenderFrame(*e, 5, 30), Input()) << key;
        }
    }
}

TEST(PhotoFlashRender, NoIntervalOrNoDurationCopiesAndBuildsNoTable) {
    struct Row {
        double speed, loop;
    };
    const Row rows[] = {{0.5, 0}, {0, 1}, {0.5, -1}, {-0.5, 1}, {0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE("speed " + std::to_string(r.speed) + " loop " + std::to_string(r.loop));
        ScopedDebugSink log;
        auto e = MakeFlash("3_1_0", {r.speed, r.loop, 0.5});
        for (std::int64_t f = 0; f < 30; ++f) EXPECT_EQ(RenderFrame(*e, f, 30), Input()) << "frame " << f;
        EXPECT_TRUE(e->ValuePairs().empty());
        EXPECT_FALSE(log->Contains("算子："));
        EXPECT_TRUE(log->Errors().empty());
    }
}

TEST(PhotoFlashRender, FrameOutsideTheClipCopiesAndLogs) {
    // Level 0: frames 15 .. 29 of every 30 would flash, so frame 45 would flash if it were looked
    // up by its position in the interval.
    for (const std::int64_t frame : {std::int64_t{45}, std::int64_t{40}, std::int64_t{-1}}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ScopedDebugSink log;
        auto e = MakeFlash("3_1_0", {0.5, 1, 0});
        EXPECT_EQ(RenderFrame(*e, frame, 40), Input());
        EXPECT_EQ(log->Errors(), std::vector<std::string>{"不应该这样"});
        // Frames of the clip are in the table and log nothing: 20 flashes, the last one (39, the
        // tenth of its interval) copies.
        EXPECT_EQ(Classify(RenderFrame(*e, 20, 40)), 'F');
        EXPECT_EQ(Classify(RenderFrame(*e, 39, 40)), 'C');
        EXPECT_EQ(log->Errors().size(), 1u);
    }
}

}  // namespace
}  // namespace photo_flash_test
