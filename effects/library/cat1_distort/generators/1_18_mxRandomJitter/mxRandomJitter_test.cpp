// The random jitters 1_18_1 and 1_18_2: schemas, the cycle points and held offsets of 1_18_1, the
// per-cycle draws of 1_18_2 along its running phase sum, the offsets against the formulas with the
// platform generator's sequences, and the failures of the per-frame cache.
//
// Expected offsets are computed here from the documented rules: 1_18_1 draws the first number of
// the generator seeded with Seed(_RandomLevel) for frame -1 and the next one at every later cycle
// point; 1_18_2 draws ra from Seed(_RandomLevel) and rb from Seed(_RandomLevel + 222) for each
// cycle, in the order cycles are first reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/library/cat1_distort/generators/1_18_mxRandomJitter/ETEffect_1_18_1_mxRandomJitter.h"
#include "effects/library/cat1_distort/generators/1_18_mxRandomJitter/ETEffect_1_18_2_mxRandomJitter.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"
#include "platform/runtime/SeededRandom.h"
#include "support/EffectFamilyTestSupport.h"

namespace mx_random_jitter_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using J1 = ET::ETEffect_1_18_1_mxRandomJitter;
using J2 = ET::ETEffect_1_18_2_mxRandomJitter;
constexpr double kPi = std::numbers::pi;

void SetContext(ET::ETEffect& e, std::int32_t fps, std::int64_t totalFrame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.TotalFrame = totalFrame;
    ctx.ClipEndIndex = totalFrame;
    ctx.PreviewSize = orvik::Vector2Int(64, 36);
    e.SetFPSParameter(ctx);
}

// The first `count` numbers of the platform generator for a seed.
std::vector<double> Draws(std::int32_t seed, int count) {
    orvik::SeededRandom random(seed);
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(random.NextDouble());
    return out;
}

ET::ETVector4Entity PositionAt(Modrel::IMdSptrEffect& fx, std::int32_t n) {
    fx.Reload(n, "1");
    auto record = fx.GetSptr("_Position", n);
    if (!record) throw std::runtime_error("no position for frame " + std::to_string(n));
    return record->pkgValue_Vector4;
}

// ---- schemas ------------------------------------------------------------------------------------

std::vector<ParamSpec> JitterParams() {
    return {
        {"_Intensity", ETParamType::Double, "0.005", "大小", Style::Slider, 0, 1},
        {"_Frequency", ETParamType::Double, "2", "频率", Style::Slider, 1, 30},
        {"_Angle", ETParamType::Double, "0", "运动角度", Style::Slider, 0, 360},
        {"_RandomLevel", ETParamType::Double, "0", "种子", Style::Slider, 0, 500},
        {"_Loose", ETParamType::Double, "0", "松弛", Style::Slider, 0, 1},
    };
}

class RandomJitterSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RandomJitterSchema, KeyClassDescriptionVersionAndParameters) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    mxRandomJitter, RandomJitterSchema,
    ::testing::Values(KeySpec{"1_18_1", &J1::GetEffectDescription, "<1_18_1>[MX][多变换-随机抖动]", 20221012,
                              JitterParams()},
                      KeySpec{"1_18_2", &J2::GetEffectDescription, "<1_18_2>[MX][多变换-随机抖动][频率k帧]",
                              20221012, JitterParams()}),
    KeySpecName);

// ---- 1_18_1: cycle points ---------------------------------------------------------------------------

struct CycleCase {
    std::int64_t frame;
    double freq;
    double fps;
    bool cyclePoint;
};

TEST(mxRandomJitter_1_18_1, IsCyclePointMarksTheFrameWhereTheFramesPerCycleWrap) {
    const std::vector<CycleCase> cases = {
        // 30 fps, 2 per second: 15 frames per cycle.
        {-1, 2, 30, true},  {0, 2, 30, true},    {1, 2, 30, false},  {14, 2, 30, false},
        {15, 2, 30, true},  {16, 2, 30, false},  {30, 2, 30, true},  {45, 2, 30, true},
        // 7.5 frames per cycle: fmod(8, 7.5) = 0.5 <= fmod(7, 7.5) = 7; fmod(23, 7.5) = 0.5 <= 7.
        {7, 4, 30, false},  {8, 4, 30, true},    {15, 4, 30, true},  {22, 4, 30, false},
        {23, 4, 30, true},
        // Frame 0 always starts a cycle, whatever the frequency.
        {0, 0.37, 30, true}, {0, 0, 30, true},
        // A frequency of 0 (endless cycle): only frames -1 and 0.
        {-1, 0, 30, true},  {1, 0, 30, false},   {900, 0, 30, false},
        // One frame per cycle (fmod(i, 1) = fmod(i - 1, 1) = 0): every frame starts one.
        {1, 30, 30, true},  {2, 30, 30, true},   {29, 30, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " freq " + std::to_string(c.freq));
        EXPECT_EQ(J1::IsCyclePoint(c.frame, c.freq, c.fps), c.cyclePoint);
    }
}

TEST(mxRandomJitter_1_18_1, AtThirtyFpsAndFrequencyTwoTheCyclesStartEveryFifteenFrames) {
    auto fx = MakeLoadedAs<J1>("1_18_1");
    SetContext(*fx, 30, 61);
    fx->Reload(0, "1");
    EXPECT_EQ(fx->CycleInfos(), (std::vector<std::int64_t>{-1, 0, 15, 30, 45, 60}));
    // The random table covers -1 .. TotalFrame.
    ASSERT_EQ(fx->RandValues().size(), 63u);
    EXPECT_EQ(fx->RandValues().begin()->first, -1);
    EXPECT_EQ(fx->RandValues().rbegin()->first, 61);

    // A layer shorter than one frame has no cycle point at all, and a random value for frame -1.
    SetContext(*fx, 30, -1);
    fx->Reload(-1, "1");
    EXPECT_TRUE(fx->CycleInfos().empty());
    EXPECT_EQ(fx->RandValues().size(), 1u);  // frame -1 only
}

// ---- 1_18_1: offsets --------------------------------------------------------------------------------

struct JitterCase {
    const char* name;
    double intensity, angleDegrees, randomLevel, loose;
};

TEST(mxRandomJitter_1_18_1, EachOffsetIsHeldForFifteenFramesAndFollowsTheFormula) {
    const std::vector<JitterCase> cases = {
        {"defaults", 0.005, 0, 0, 0},
        {"angle 30, seed 3000", 0.2, 30, 0.3, 0},
        {"angle 90 along x, seed 10000", 0.5, 90, 1, 0},
        // _Loose 0.25: l = 1.25, the direction tilted by sin(2.5 pi) = 1 radian.
        {"loose 0.25 tilts by one radian", 0.4, 20, 7.5, 0.25},
        // _Loose 1: l = 2, tilt sin(4 pi) (about 0), twice the amplitude.
        {"loose 1 doubles the amplitude", 0.1, 200, 0.0123, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fx = MakeLoadedAs<J1>("1_18_1");
        SetContext(*fx, 30, 61);
        SetDouble(*fx, "_Intensity", c.intensity);
        SetDouble(*fx, "_Angle", c.angleDegrees);
        SetDouble(*fx, "_RandomLevel", c.randomLevel);
        SetDouble(*fx, "_Loose", c.loose);

        // Draw 0 belongs to frame -1; draws 1 .. 5 to the cycles from 0, 15, 30, 45 and 60.
        const auto draws = Draws(ET::sptr::Seed(c.randomLevel), 6);
        const double l = c.loose + 1.0;
        const double angle = c.angleDegrees / 180.0 * kPi + (l > 1.0 ? std::sin(l * 2.0 * kPi) : 0.0);
        for (std::int32_t n = 0; n <= 60; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            const double r = draws[static_cast<size_t>(1 + n / 15)] - 0.5;
            const double a = c.intensity * l * r;
            const auto p = PositionAt(*fx, n);
            EXPECT_NEAR(p.x, std::sin(angle) * a, 1e-6);
            EXPECT_NEAR(p.y, std::cos(angle) * a, 1e-6);
            EXPECT_EQ(p.z, 0.0);
            EXPECT_EQ(p.w, 0.0);
        }
    }
}

TEST(mxRandomJitter_1_18_1, TheDefaultsStayWithinAQuarterPercentAlongTheAngle) {
    for (double angle : {0.0, 45.0, 123.0, 270.0}) {
        for (double level : {0.0, 0.5, 499.9}) {
            SCOPED_TRACE("angle " + std::to_string(angle) + " level " + std::to_string(level));
            auto fx = MakeLoadedAs<J1>("1_18_1");
            SetContext(*fx, 30, 61);
            SetDouble(*fx, "_Angle", angle);
            SetDouble(*fx, "_RandomLevel", level);
            const double sx = std::sin(angle / 180.0 * kPi), sy = std::cos(angle / 180.0 * kPi);
            double largest = 0.0;
            for (std::int32_t n = 0; n <= 60; n += 3) {
                const auto p = PositionAt(*fx, n);
                const double along = p.x * sx + p.y * sy;
                EXPECT_LE(std::abs(along), 0.0025 + 1e-9);
                EXPECT_NEAR(p.x * sy - p.y * sx, 0.0, 1e-9);  // nothing across the direction
                largest = std::max(largest, std::abs(along));
            }
            EXPECT_GT(largest, 0.0);
        }
    }
}

TEST(mxRandomJitter_1_18_1, AChangedSeedRebuildsTheTableFromTheNewSequence) {
    auto fx = MakeLoadedAs<J1>("1_18_1");
    SetContext(*fx, 30, 61);
    SetDouble(*fx, "_Intensity", 1.0);  // angle 0: the offset is along y only
    SetDouble(*fx, "_RandomLevel", 0.1);
    EXPECT_NEAR(PositionAt(*fx, 20).y, Draws(1000, 3)[2] - 0.5, 1e-6);
    SetDouble(*fx, "_RandomLevel", 0.2);
    EXPECT_NEAR(PositionAt(*fx, 20).y, Draws(2000, 3)[2] - 0.5, 1e-6);
    // The cached record of frame 20 was updated in place.
    EXPECT_NEAR(fx->GetSptr("_Position", 20)->pkgValue_Vector4.y, Draws(2000, 3)[2] - 0.5, 1e-6);
}

TEST(mxRandomJitter_1_18_1, AFirstSeedOfMinusOneHoldsValuesOfTheUnseededGenerator) {
    auto fx = MakeLoadedAs<J1>("1_18_1");
    SetContext(*fx, 30, 31);
    SetDouble(*fx, "_Intensity", 1.0);
    SetDouble(*fx, "_RandomLevel", -1.0 / 10000.0);  // Seed = -1, the table's starting seed
    ASSERT_EQ(ET::sptr::Seed(-1.0 / 10000.0), -1);
    fx->Reload(0, "1");
    const auto& values = fx->RandValues();
    // The seed never changes, so every cycle point, -1 included, draws from the unseeded
    // generator: numbers in -0.5 .. 0.5, held in between.
    for (std::int64_t i = -1; i <= 31; ++i) {
        EXPECT_GE(values.at(i), -0.5);
        EXPECT_LT(values.at(i), 0.5);
        if (i != -1 && i != 0 && i != 15 && i != 30) {
            EXPECT_EQ(values.at(i), values.at(i - 1)) << i;
        }
    }
}

TEST(mxRandomJitter_1_18_1, OnlyReloadedFramesInsideTheLayerHaveAPosition) {
    auto fx = MakeLoadedAs<J1>("1_18_1");
    SetContext(*fx, 30, 61);
    // Other types are never served, reloaded or not.
    EXPECT_EQ(fx->GetSptr("_Scale", 5), nullptr);
    EXPECT_EQ(fx->GetSptr("_Rotation", 5), nullptr);
    // A frame never reloaded fails naming the effect, the type and the frame, and stays missing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            fx->GetSptr("_Position", 5);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("<1_18_1>"), std::string::npos) << what;
            EXPECT_NE(what.find("_Position"), std::string::npos) << what;
            EXPECT_NE(what.find("5"), std::string::npos) << what;
        }
    }
    // Frames outside -1 .. TotalFrame have no random value; the failed Reload caches nothing.
    for (std::int32_t n : {62, -2}) {
        EXPECT_THROW(fx->Reload(n, "1"), std::out_of_range) << n;
        EXPECT_THROW(fx->GetSptr("_Position", n), std::out_of_range) << n;
    }
    EXPECT_NO_THROW(fx->Reload(61, "1"));
    EXPECT_NO_THROW(fx->Reload(-1, "1"));
    auto record = fx->GetSptr("_Position", 61);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pkgTime, 0.0);
    EXPECT_EQ(record->pkgValue_Int, 0);
    EXPECT_EQ(record->pkgValue_Vector4.w, 0.0);
    EXPECT_EQ(fx->GetSptr("_Scale", 61), nullptr);
}

// ---- 1_18_2 -------------------------------------------------------------------------------------------

// 32 fps and frequency 2: the running sum moves by exactly 1/16 per frame, so a new cycle starts
// every 16 frames without rounding in the way.
TEST(mxRandomJitter_1_18_2, TheOffsetHoldsInsideACycleAndJumpsWhenTheSumPassesTheNextInteger) {
    const std::vector<JitterCase> cases = {
        {"angle 0, seed 0", 0.3, 0, 0, 0},
        {"angle 60, loose 0.3", 0.25, 60, 0.42, 0.3},
        {"angle 300, loose 1", 1.0, 300, 12, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fx = MakeLoadedAs<J2>("1_18_2");
        SetContext(*fx, 32, 100);
        SetDouble(*fx, "_Intensity", c.intensity);
        SetDouble(*fx, "_Angle", c.angleDegrees);
        SetDouble(*fx, "_RandomLevel", c.randomLevel);
        SetDouble(*fx, "_Loose", c.loose);
        const auto ra = Draws(ET::sptr::Seed(c.randomLevel), 5);
        const auto rb = Draws(ET::sptr::Seed(c.randomLevel + 222.0), 5);
        for (std::int32_t n = 0; n < 80; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            const size_t k = static_cast<size_t>(n / 16);
            const double angle = c.angleDegrees / 180.0 * kPi + 2.0 * kPi * c.loose * (2.0 * rb[k] - 1.0);
            const double amplitude = c.intensity * (2.0 * ra[k] - 1.0);
            const auto p = PositionAt(*fx, n);
            EXPECT_NEAR(p.x, amplitude * std::sin(angle), 1e-6);
            EXPECT_NEAR(p.y, amplitude * std::cos(angle), 1e-6);
            EXPECT_EQ(p.z, 0.0);
            EXPECT_EQ(p.w, 0.0);
            EXPECT_EQ(fx->CacheOneFrameDisplacement().at(n), n / 16.0);
        }
        EXPECT_EQ(fx->RValues().size(), 5u);
    }
}

TEST(mxRandomJitter_1_18_2, CyclesDrawTheirNumbersInTheOrderTheyAreFirstReached) {
    auto fx = MakeLoadedAs<J2>("1_18_2");
    SetContext(*fx, 32, 100);
    SetDouble(*fx, "_Intensity", 1.0);  // angle 0, loose 0: position (0, 2 ra - 1)
    SetDouble(*fx, "_RandomLevel", 0.05);
    const auto ra = Draws(500, 3);
    // A seek to frame 50: the sum restarts, 50 / 16 = 3.125, cycle 3 takes the first draw.
    EXPECT_NEAR(PositionAt(*fx, 50).y, 2.0 * ra[0] - 1.0, 1e-6);
    // Back to frame 0: cycle 0 takes the second draw; frame 1 continues from frame 0.
    EXPECT_NEAR(PositionAt(*fx, 0).y, 2.0 * ra[1] - 1.0, 1e-6);
    EXPECT_NEAR(PositionAt(*fx, 1).y, 2.0 * ra[1] - 1.0, 1e-6);
    // Frame 51 follows frame 50 (3.1875): still cycle 3, no new draw.
    EXPECT_NEAR(PositionAt(*fx, 51).y, 2.0 * ra[0] - 1.0, 1e-6);
    // Frame 16 without frame 15: the sum restarts at 16 / 16 = 1, cycle 1 takes the third draw.
    EXPECT_NEAR(PositionAt(*fx, 16).y, 2.0 * ra[2] - 1.0, 1e-6);
    EXPECT_EQ(fx->RValues().size(), 3u);
    EXPECT_EQ(fx->RValues().at(3).first, ra[0]);
    EXPECT_EQ(fx->RValues().at(0).first, ra[1]);
    EXPECT_EQ(fx->RValues().at(1).first, ra[2]);
}

TEST(mxRandomJitter_1_18_2, ThePhaseSumFollowsAKeyframedFrequencyAndRestartsAfterASeek) {
    auto fx = MakeLoadedAs<J2>("1_18_2");
    SetContext(*fx, 32, 200);
    SetDouble(*fx, "_Intensity", 1.0);
    SetDouble(*fx, "_RandomLevel", 0.07);
    const auto ra = Draws(700, 3);
    for (std::int32_t n = 0; n <= 9; ++n) PositionAt(*fx, n);
    EXPECT_EQ(fx->CacheOneFrameDisplacement().at(9), 9.0 / 16.0);
    // The frequency rises to 8: a quarter cycle per frame from frame 10 on.
    SetDouble(*fx, "_Frequency", 8.0);
    EXPECT_NEAR(PositionAt(*fx, 10).y, 2.0 * ra[0] - 1.0, 1e-6);  // 0.8125, still cycle 0
    EXPECT_EQ(fx->CacheOneFrameDisplacement().at(10), 0.8125);
    EXPECT_NEAR(PositionAt(*fx, 11).y, 2.0 * ra[1] - 1.0, 1e-6);  // 1.0625: cycle 1
    EXPECT_EQ(fx->CacheOneFrameDisplacement().at(11), 1.0625);
    // A seek to frame 100 (no frame 99): 100 x 8 / 32 = 25 cycles from the current frequency.
    EXPECT_NEAR(PositionAt(*fx, 100).y, 2.0 * ra[2] - 1.0, 1e-6);
    EXPECT_EQ(fx->CacheOneFrameDisplacement().at(100), 25.0);
    EXPECT_EQ(fx->RValues().count(25), 1u);
    // Replaying frame 11 at frequency 2 continues from frame 10 and replaces its older sum.
    SetDouble(*fx, "_Frequency", 2.0);
    EXPECT_NEAR(PositionAt(*fx, 11).y, 2.0 * ra[0] - 1.0, 1e-6);  // 0.8125 + 0.0625: cycle 0
    EXPECT_EQ(fx->CacheOneFrameDisplacement().at(11), 0.875);
    EXPECT_EQ(fx->CacheOneFrameDisplacement().size(), 13u);  // frames 0 .. 11 and 100
}

TEST(mxRandomJitter_1_18_2, TheGeneratorsAreSeededOnceOnTheFirstComputation) {
    auto fx = MakeLoadedAs<J2>("1_18_2");
    SetContext(*fx, 32, 100);
    SetDouble(*fx, "_Intensity", 1.0);
    SetDouble(*fx, "_Loose", 0.5);
    SetDouble(*fx, "_RandomLevel", 0.3);
    PositionAt(*fx, 0);
    // A later seed level does not reseed: cycle 1 takes the second numbers of the first seeds.
    SetDouble(*fx, "_RandomLevel", 2.0);
    for (std::int32_t n = 1; n <= 16; ++n) PositionAt(*fx, n);
    const auto ra = Draws(3000, 2);
    const auto rb = Draws(2223000, 2);
    EXPECT_EQ(fx->RValues().at(0), std::make_pair(ra[0], rb[0]));
    EXPECT_EQ(fx->RValues().at(1), std::make_pair(ra[1], rb[1]));
}

TEST(mxRandomJitter_1_18_2, TheLastReloadAnswersForEveryFrameAndOnlyForPosition) {
    auto fx = MakeLoadedAs<J2>("1_18_2");
    SetContext(*fx, 32, 100);
    SetDouble(*fx, "_Intensity", 1.0);
    for (const char* type : {"_Position", "_Scale", "_Rotation"}) EXPECT_EQ(fx->GetSptr(type, 0), nullptr) << type;
    fx->Reload(12, "1");
    auto at12 = fx->GetSptr("_Position", 12);
    ASSERT_TRUE(at12);
    EXPECT_EQ(fx->GetSptr("_Position", 37), at12);
    EXPECT_EQ(fx->GetSptr("_Scale", 12), nullptr);
    EXPECT_EQ(fx->GetSptr("_Rotation", 12), nullptr);
    fx->Reload(40, "1");
    EXPECT_NE(fx->GetSptr("_Position", 12), at12);  // a fresh dictionary
}

TEST(mxRandomJitter_1_18_2, ACycleOfAnEndlessOrUndefinedSumIsStillAKey) {
    using Limits = std::numeric_limits<std::int64_t>;
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, std::int64_t>> cases = {
        {0.0, 0}, {2.7, 2}, {-0.5, -1}, {-3.0, -3}, {1e300, Limits::max()}, {inf, Limits::max()},
        {-inf, Limits::min()}, {std::nan(""), Limits::min()}, {-1e300, Limits::min()},
    };
    for (const auto& [s, cycle] : cases) EXPECT_EQ(J2::CycleOf(s), cycle) << s;

    // Frame rate 0: the frame time is infinite and the sum endless after frame 0; the layer is held
    // at the offset of that one cycle instead of reading an undefined key.
    auto fx = MakeLoadedAs<J2>("1_18_2");
    SetContext(*fx, 0, 10);
    SetDouble(*fx, "_Intensity", 1.0);
    PositionAt(*fx, 0);
    const auto p1 = PositionAt(*fx, 1);
    const auto p2 = PositionAt(*fx, 2);
    EXPECT_TRUE(std::isfinite(p1.y));
    EXPECT_EQ(p1.y, p2.y);
    EXPECT_NEAR(p1.y, 2.0 * Draws(0, 2)[1] - 1.0, 1e-6);
}

// ---- both: driven like the transform layer drives them -------------------------------------------

TEST(mxRandomJitter, BothKeysServeOnlyPositionOverTwoSecondsAtThirtyFps) {
    for (const char* key : {"1_18_1", "1_18_2"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        auto* fx = dynamic_cast<Modrel::IMdSptrEffect*>(effect.get());
        ASSERT_NE(fx, nullptr);
        SetContext(*effect, 30, 61);
        SetDouble(*effect, "_Intensity", 0.2);
        SetDouble(*effect, "_Angle", 90.0);  // along x
        int jumps = 0;
        double last = 0.0;
        for (std::int32_t n = 0; n <= 60; ++n) {
            fx->Reload(n, "7");
            auto p = fx->GetSptr("_Position", n);
            ASSERT_TRUE(p) << n;
            EXPECT_LE(std::abs(p->pkgValue_Vector4.x), 0.2) << n;
            EXPECT_NEAR(p->pkgValue_Vector4.y, 0.0, 1e-6) << n;
            EXPECT_EQ(fx->GetSptr("_Scale", n), nullptr) << n;
            EXPECT_EQ(fx->GetSptr("_Rotation", n), nullptr) << n;
            if (n > 0 && p->pkgValue_Vector4.x != last) ++jumps;
            last = p->pkgValue_Vector4.x;
        }
        // Two jumps a second: at frames 15, 30, 45 and 60 (1_18_2's sum of 1/15 steps rounds, so
        // its jumps may come a frame later, at 16, 31, 45 and 60).
        EXPECT_EQ(jumps, 4);
    }
}

}  // namespace
}  // namespace mx_random_jitter_test
