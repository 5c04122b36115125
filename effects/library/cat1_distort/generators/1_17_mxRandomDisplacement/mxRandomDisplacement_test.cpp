// The random displacement generators 1_17_1 .. 1_17_4: schemas, the one-frame answers, the
// oscillation and its per-cycle directions against the formulas computed here, the running phase
// sum (forward, after a seek, through the readers a composite hands in, with and without
// continuation), the seeds and the order in which cycles receive their numbers, the warnings, and
// the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/ETEffect_1_17_1_mxRandomDisplacement.h"
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/ETEffect_1_17_2_mxRandomDisplacement.h"
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/ETEffect_1_17_3_mxRandomDisplacement.h"
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/ETEffect_1_17_4_mxRandomDisplacement.h"
#include "platform/runtime/SeededRandom.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/RecordingDebugSink.h"

namespace mx_random_displacement_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::testing_support::ScopedDebugSink;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kTol = 2e-7;  // the positions are single precision

// ---- driving a generator -----------------------------------------------------------------------

void SetFps(ET::ETEffect& e, std::int32_t fps) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    e.SetFPSParameter(ctx);
}

// A generator of the key made by the factory, loaded, at `fps`, with intensity and frequency.
template <class T>
std::shared_ptr<T> Make(const std::string& key, double intensity, double frequency, std::int32_t fps = 30) {
    auto e = MakeLoadedAs<T>(key);
    SetFps(*e, fps);
    SetDouble(*e, "_Intensity", intensity);
    SetDouble(*e, "_Frequency", frequency);
    return e;
}

struct Pos {
    double x, y;
};

Pos PositionOf(Modrel::IMdSptrEffect& g, std::int32_t n) {
    const auto r = g.GetSptr("_Position", n);
    if (!r) throw std::runtime_error("no position record");
    return {r->pkgValue_Vector4.x, r->pkgValue_Vector4.y};
}

// Reload(n), then the position.
Pos At(Modrel::IMdSptrEffect& g, std::int32_t n) {
    g.Reload(n, "1");
    return PositionOf(g, n);
}

// The first k numbers of the platform's generator for seed.
std::vector<double> Draws(std::int32_t seed, int k) {
    orvik::SeededRandom r(seed);
    std::vector<double> out;
    for (int i = 0; i < k; ++i) out.push_back(r.NextDouble());
    return out;
}

void ExpectPos(const Pos& got, double x, double y, const std::string& what) {
    EXPECT_NEAR(got.x, x, kTol) << what;
    EXPECT_NEAR(got.y, y, kTol) << what;
}

// The number after "<prefix>$" in the recorded warnings, in order.
std::vector<std::string> WarningValues(const orvik::testing_support::RecordingDebugSink& sink,
                                       const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : sink.entries)
        if (e.type == COMDebug::LogType::Warning && e.text.rfind(prefix + "$", 0) == 0)
            out.push_back(e.text.substr(prefix.size() + 1));
    return out;
}

// ---- schemas ---------------------------------------------------------------------------------

std::vector<KeySpec> Specs() {
    const std::vector<ParamSpec> params{
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_Intensity", ETParamType::Double, "0.005", "大小", Style::Slider, 0, 1},
        {"_Frequency", ETParamType::Double, "2", "频率", Style::Slider, 0, 14.99},
    };
    return {
        {"1_17_1", &ET::ETEffect_1_17_1_mxRandomDisplacement::GetEffectDescription, "<1_17_1>[MX][多变换-随机位移]",
         20220615, params},
        {"1_17_2", &ET::ETEffect_1_17_2_mxRandomDisplacement::GetEffectDescription,
         "<1_17_2>[MX][多变换-随机位移][频率k帧]", 20220615, params},
        {"1_17_3", &ET::ETEffect_1_17_3_mxRandomDisplacement::GetEffectDescription,
         "<1_17_3>[MX][多变换-随机位移][沿用1_17_2]", 20230628, params},
        {"1_17_4", &ET::ETEffect_1_17_4_mxRandomDisplacement::GetEffectDescription,
         "<1_17_4>[MX][多变换-随机位移][基于1_17_3]", 20230628, params},
    };
}

class RandomDisplacementKeys : public ::testing::TestWithParam<KeySpec> {};

TEST_P(RandomDisplacementKeys, SchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

// Made by key and driven like the transform-effect layer over frames 0 .. 60 at 30 fps: only a
// position is answered, within the intensity of the rest position, with z = w = 0; nothing
// before the first Reload; the frame argument of GetSptr does not select a frame.
TEST_P(RandomDisplacementKeys, AnswersOnlyAPositionAfterEveryReload) {
    auto effect = MakeLoaded(GetParam().key);
    SetFps(*effect, 30);
    SetDouble(*effect, "_Intensity", 0.25);
    SetDouble(*effect, "_Frequency", 3.0);
    auto* g = dynamic_cast<Modrel::IMdSptrEffect*>(effect.get());
    ASSERT_NE(g, nullptr);

    EXPECT_EQ(g->GetSptr("_Position", 0), nullptr);
    bool moved = false;
    for (std::int32_t n = 0; n <= 60; ++n) {
        g->Reload(n, "1");
        const auto p = g->GetSptr("_Position", n);
        ASSERT_NE(p, nullptr) << "frame " << n;
        EXPECT_EQ(g->GetSptr("_Scale", n), nullptr);
        EXPECT_EQ(g->GetSptr("_Rotation", n), nullptr);
        EXPECT_EQ(g->GetSptr("_Other", n), nullptr);
        const auto& v = p->pkgValue_Vector4;
        EXPECT_LE(std::hypot(v.x, v.y), 0.25 + kTol) << "frame " << n;
        EXPECT_EQ(v.z, 0.0);
        EXPECT_EQ(v.w, 0.0);
        EXPECT_EQ(p->pkgTime, 0.0);
        EXPECT_EQ(p->pkgValue_Double, 0.0);
        moved = moved || std::hypot(v.x, v.y) > 0.01;
    }
    EXPECT_TRUE(moved);

    g->Reload(12, "1");
    const auto at12 = g->GetSptr("_Position", 12);
    EXPECT_EQ(g->GetSptr("_Position", 37), at12);
}

// Without a frame rate the time per frame is infinite: the generators keep the layer at rest
// instead of handing it NaN.
TEST_P(RandomDisplacementKeys, WithoutAFrameRateStaysAtRest) {
    auto effect = MakeLoaded(GetParam().key);
    SetFps(*effect, 0);
    SetDouble(*effect, "_Intensity", 0.25);
    auto* g = dynamic_cast<Modrel::IMdSptrEffect*>(effect.get());
    for (std::int32_t n : {0, 1, 2, 30}) {
        const Pos p = At(*g, n);
        EXPECT_EQ(p.x, 0.0) << "frame " << n;
        EXPECT_EQ(p.y, 0.0) << "frame " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(RandomDisplacement, RandomDisplacementKeys, ::testing::ValuesIn(Specs()), KeySpecName);

// ---- 1_17_1 ------------------------------------------------------------------------------------

TEST(RandomDisplacement_1_17_1, FrequencyZeroStaysAtRest) {
    auto g = Make<ET::ETEffect_1_17_1_mxRandomDisplacement>("1_17_1", 0.7, 0.0);
    for (std::int32_t n = 0; n <= 60; ++n) {
        const Pos p = At(*g, n);
        EXPECT_EQ(p.x, 0.0) << "frame " << n;
        EXPECT_EQ(p.y, 0.0) << "frame " << n;
    }
}

// At 2 Hz and 30 fps (period 0.5 s): frame 20 is t = 2/3 s, a = 1/6, part 1/3, value sin(2 pi / 3),
// cycle trunc(2 x 2/3) = 1; frame 5: part 1/3, cycle 0; frame 40: t = 4/3, part 2/3, value
// sin(4 pi / 3), cycle 2. Computed first, frame 20 seeds the generator with 1 x 0.5 x 10000 = 5000;
// cycles 1, 0, 2 then take its first, second and third numbers.
TEST(RandomDisplacement_1_17_1, DirectionWobblesByAFactorPerCycleSeededByTheFirstCycle) {
    const double I = 0.5;
    auto g = Make<ET::ETEffect_1_17_1_mxRandomDisplacement>("1_17_1", I, 2.0);
    const std::vector<double> r = Draws(5000, 3);
    auto expected = [&](double part, double rc) {
        const double theta = std::sin(part * kTwoPi * rc);
        const double rho = I * std::sin(part * kTwoPi);
        return Pos{std::sin(theta) * rho, std::cos(theta) * rho};
    };
    const Pos e20 = expected(1.0 / 3.0, r[0]), e5 = expected(1.0 / 3.0, r[1]), e40 = expected(2.0 / 3.0, r[2]);
    ExpectPos(At(*g, 20), e20.x, e20.y, "frame 20, cycle 1");
    ExpectPos(At(*g, 5), e5.x, e5.y, "frame 5, cycle 0");
    ExpectPos(At(*g, 40), e40.x, e40.y, "frame 40, cycle 2");
    ExpectPos(At(*g, 20), e20.x, e20.y, "frame 20 again keeps its factor");
    // Frame 0: part 0, value 0.
    ExpectPos(At(*g, 0), 0.0, 0.0, "frame 0");
}

// ---- 1_17_2 ------------------------------------------------------------------------------------

// At 2 Hz and 30 fps the sum grows by 10 x 2 / 30 = 2/3 radian per frame. Played from frame 0 the
// generator is seeded with cycle 0 and cycles 0, 1, 2 ... take its numbers in turn; the position is
// I sin(S) (sin t, cos t) with t = 2 pi x the cycle's number: within 0.005 of rest, turning exactly
// where S passes a multiple of 2 pi (between frames 9 and 10: S = 6 and 6.67), where sin S changes sign.
TEST(RandomDisplacement_1_17_2, PlayedForwardTurnsWhereTheSumPassesAMultipleOfTwoPi) {
    const double I = 0.005, step = 10.0 * 2.0 / 30.0;
    auto g = Make<ET::ETEffect_1_17_2_mxRandomDisplacement>("1_17_2", I, 2.0);
    const std::vector<double> r = Draws(0, 8);
    for (std::int32_t n = 0; n <= 60; ++n) {
        const double S = n * step;
        const int cycle = static_cast<int>(S / kTwoPi);
        const double t = kTwoPi * r[cycle];
        const Pos p = At(*g, n);
        ExpectPos(p, I * std::sin(S) * std::sin(t), I * std::sin(S) * std::cos(t), "frame " + std::to_string(n));
        EXPECT_LE(std::hypot(p.x, p.y), I + 1e-9);
    }
    // The two sides of the first turn: one line before it, another after it, on opposite sides.
    const Pos before = At(*g, 9), after = At(*g, 10);
    const double cross = before.x * after.y - before.y * after.x;
    EXPECT_GT(std::abs(cross), 1e-7) << "the direction turns between frames 9 and 10";
    EXPECT_LT(std::sin(9 * step), 0.0);
    EXPECT_GT(std::sin(10 * step), 0.0);
}

// A frequency keyframed to 5 from frame 11 continues the sum without a jump; a fresh instance
// jumping to frame 30 sums the current frequency over frames 0 .. 29 and continues from there.
TEST(RandomDisplacement_1_17_2, FollowsAKeyframedFrequencyAndRestartsAfterASeek) {
    const double I = 0.3;
    auto g = Make<ET::ETEffect_1_17_2_mxRandomDisplacement>("1_17_2", I, 2.0);
    for (std::int32_t n = 0; n <= 10; ++n) At(*g, n);
    SetDouble(*g, "_Frequency", 5.0);
    for (std::int32_t n = 11; n <= 20; ++n) {
        const double S = 10 * (10.0 * 2.0 / 30.0) + (n - 10) * (10.0 * 5.0 / 30.0);
        const Pos p = At(*g, n);
        EXPECT_NEAR(std::hypot(p.x, p.y), I * std::abs(std::sin(S)), kTol) << "frame " << n;
    }

    // Fresh, first at frame 30 with 2 Hz: S = 20, cycle trunc(20 / 2 pi) = 3 seeds the generator
    // and takes its first number; frame 0 (cycle 0) then takes the second.
    auto h = Make<ET::ETEffect_1_17_2_mxRandomDisplacement>("1_17_2", I, 2.0);
    const std::vector<double> r = Draws(3, 2);
    const Pos p30 = At(*h, 30);
    ExpectPos(p30, I * std::sin(20.0) * std::sin(kTwoPi * r[0]), I * std::sin(20.0) * std::cos(kTwoPi * r[0]), "30");
    const Pos p0 = At(*h, 0);
    ExpectPos(p0, 0.0, 0.0, "frame 0 is at rest");
    const double S1 = 2.0 / 3.0;
    ExpectPos(At(*h, 1), I * std::sin(S1) * std::sin(kTwoPi * r[1]), I * std::sin(S1) * std::cos(kTwoPi * r[1]),
              "frame 1, cycle 0");
    // Seek to 50 with 5 Hz: frame 49 was never computed, so S = 50 x 10 x 5 / 30; 51 continues.
    SetDouble(*h, "_Frequency", 5.0);
    const double S50 = 50 * 10.0 * 5.0 / 30.0;
    const Pos p50 = At(*h, 50);
    EXPECT_NEAR(std::hypot(p50.x, p50.y), I * std::abs(std::sin(S50)), kTol);
    SetDouble(*h, "_Frequency", 1.0);
    const double S51 = S50 + 10.0 * 1.0 / 30.0;
    const Pos p51 = At(*h, 51);
    EXPECT_NEAR(std::hypot(p51.x, p51.y), I * std::abs(std::sin(S51)), kTol);
}

// ---- 1_17_3 ------------------------------------------------------------------------------------

// Driven as a composite does, with f(i) = 0.1 + 0.01 i: a jump to frame 50 reads f(0) .. f(49) once
// each and sums them x tpf x 10 = (5 + 12.25) / 3 = 5.75 (not f(50) x 50, nor up to 50); frame 51
// then adds f(51) x 10 / 30 only. The warnings carry len, cidx, angle and the position.
TEST(RandomDisplacement_1_17_3, SecondReloadSumsAFrameDependentReaderAfterAJump) {
    ScopedDebugSink sink;
    auto g = Make<ET::ETEffect_1_17_3_mxRandomDisplacement>("1_17_3", 0.0, 0.0);
    std::vector<std::int32_t> freqReads, intensityReads;
    auto f = [&](std::int32_t i) {
        freqReads.push_back(i);
        return 0.1 + 0.01 * i;
    };
    auto intensity = [&](std::int32_t i) {
        intensityReads.push_back(i);
        return 0.2;
    };

    g->Reload(std::int64_t{50}, "ignored", intensity, f);
    std::vector<std::int32_t> expectedReads;
    for (std::int32_t i = 0; i < 50; ++i) expectedReads.push_back(i);
    EXPECT_EQ(freqReads, expectedReads);
    EXPECT_EQ(intensityReads, std::vector<std::int32_t>{50});

    const double S50 = 5.75;
    const double a0 = kTwoPi * Draws(0, 1)[0];  // cycle 0 seeds the generator
    const double len50 = 0.2 * std::sin(S50);
    ExpectPos(PositionOf(*g, 50), std::sin(a0) * len50, len50 * std::cos(a0), "frame 50");

    std::vector<std::string> texts;
    for (const auto& e : sink->entries) {
        EXPECT_EQ(e.type, COMDebug::LogType::Warning);
        texts.push_back(e.text);
    }
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "⚠️randLoose为空，重新new一个");
    EXPECT_EQ(texts[1], "⚠️没找到，重新加入一个");
    EXPECT_EQ(texts[2].rfind("⚠️len = $", 0), 0u);
    EXPECT_EQ(texts[3], "⚠️cidx = $0");
    EXPECT_EQ(texts[4].rfind("⚠️angle = $", 0), 0u);
    EXPECT_EQ(texts[5].rfind("⚠️pos = $(", 0), 0u);
    EXPECT_NEAR(orvik::NumberText::ParseDouble(WarningValues(*sink, "⚠️len = ").at(0)), len50, 1e-12);
    EXPECT_NEAR(orvik::NumberText::ParseDouble(WarningValues(*sink, "⚠️angle = ").at(0)), a0, 1e-12);

    freqReads.clear();
    sink->entries.clear();
    g->Reload(std::int64_t{51}, "ignored", intensity, f);
    EXPECT_EQ(freqReads, std::vector<std::int32_t>{51});
    const double len51 = 0.2 * std::sin(S50 + (0.1 + 0.51) * 10.0 / 30.0);
    ExpectPos(PositionOf(*g, 51), std::sin(a0) * len51, len51 * std::cos(a0), "frame 51");
    // Same cycle, generator in place: only the four closing warnings.
    EXPECT_EQ(sink->entries.size(), 4u);
}

// The layer's Reload reads the effect's own parameters; a frame index beyond 32 bits is narrowed.
TEST(RandomDisplacement_1_17_3, FirstReloadReadsTheEffectsOwnParameters) {
    auto g = Make<ET::ETEffect_1_17_3_mxRandomDisplacement>("1_17_3", 0.4, 3.0);
    const double S = 20 * 10.0 * 3.0 / 30.0;  // 20: cycle 3 seeds the generator
    const double a = kTwoPi * Draws(3, 1)[0];
    ExpectPos(At(*g, 20), std::sin(a) * 0.4 * std::sin(S), 0.4 * std::sin(S) * std::cos(a), "frame 20");

    std::vector<std::int32_t> asked;
    g->Reload((std::int64_t{1} << 32) + 7, "t", [&](std::int32_t i) {
        asked.push_back(i);
        return 0.4;
    }, [](std::int32_t) { return 0.0; });
    EXPECT_EQ(asked, std::vector<std::int32_t>{7});
}

TEST(RandomDisplacement_1_17_3, AnEmptyReaderIsRefusedAndKeepsTheLastAnswer) {
    auto g = Make<ET::ETEffect_1_17_3_mxRandomDisplacement>("1_17_3", 0.4, 3.0);
    g->Reload(5, "1");
    const auto before = g->GetSptr("_Position", 5);
    ASSERT_NE(before, nullptr);
    EXPECT_THROW(g->Reload(std::int64_t{6}, "1", {}, [](std::int32_t) { return 1.0; }), std::invalid_argument);
    EXPECT_THROW(g->Reload(std::int64_t{6}, "1", [](std::int32_t) { return 1.0; }, {}), std::invalid_argument);
    EXPECT_EQ(g->GetSptr("_Position", 6), before);
}

// ---- 1_17_4 ------------------------------------------------------------------------------------

// With isEqual false frames 10 and then 11 both sum from frame 0; with isEqual true 11 continues.
TEST(RandomDisplacement_1_17_4, WithoutContinuationEveryFrameSumsFromFrameZero) {
    for (const bool isEqual : {false, true}) {
        SCOPED_TRACE(isEqual ? "isEqual" : "not isEqual");
        auto g = Make<ET::ETEffect_1_17_4_mxRandomDisplacement>("1_17_4", 0.0, 0.0);
        std::vector<std::int32_t> reads;
        auto f = [&](std::int32_t i) {
            reads.push_back(i);
            return 1.0 + i;
        };
        auto intensity = [](std::int32_t) { return 0.3; };
        g->Reload(std::int64_t{10}, "t", intensity, f, isEqual);
        std::vector<std::int32_t> upTo10;
        for (std::int32_t i = 0; i < 10; ++i) upTo10.push_back(i);
        EXPECT_EQ(reads, upTo10);

        reads.clear();
        g->Reload(std::int64_t{11}, "t", intensity, f, isEqual);
        std::vector<std::int32_t> upTo11 = upTo10;
        upTo11.push_back(10);
        EXPECT_EQ(reads, isEqual ? std::vector<std::int32_t>{11} : upTo11);

        // Sum of 1 + i over 0 .. 10 is 66 (without continuation); with it: 55 + f(11) = 67.
        const double S = (isEqual ? 55.0 + 12.0 : 66.0) * 10.0 / 30.0;
        const int cycle = static_cast<int>(S / kTwoPi);
        const double a = kTwoPi * ET::ETMath::readRandom11(cycle + 242);
        const double len = 0.3 * std::sin(S);
        ExpectPos(PositionOf(*g, 11), std::sin(a) * len, len * std::cos(a), "frame 11");
    }
}

// The direction of a cycle is the noise-table value at cycle + 242, whichever frames came before:
// played from 0 or jumped to, frame 30 at 2 Hz (S = 20, cycle 3) points along 2 pi x value(245).
TEST(RandomDisplacement_1_17_4, ACyclesDirectionDependsOnItsIndexAlone) {
    const double I = 0.1, S = 20.0;
    const double a = kTwoPi * ET::ETMath::readRandom11(245);
    const Pos expected{std::sin(a) * I * std::sin(S), I * std::sin(S) * std::cos(a)};

    auto played = Make<ET::ETEffect_1_17_4_mxRandomDisplacement>("1_17_4", I, 2.0);
    for (std::int32_t n = 0; n < 30; ++n) At(*played, n);
    ExpectPos(At(*played, 30), expected.x, expected.y, "played to 30");

    auto jumped = Make<ET::ETEffect_1_17_4_mxRandomDisplacement>("1_17_4", I, 2.0);
    ExpectPos(At(*jumped, 30), expected.x, expected.y, "jumped to 30");
}

// A frequency of -200 at frame 30 gives S = -2000 and cycle -318, whose table index -76 is
// refused by the noise table; the answer of the previous frame stays.
TEST(RandomDisplacement_1_17_4, ACycleBelowMinus242FailsInTheNoiseTable) {
    auto g = Make<ET::ETEffect_1_17_4_mxRandomDisplacement>("1_17_4", 0.1, 2.0);
    g->Reload(3, "1");
    const auto before = g->GetSptr("_Position", 3);
    ASSERT_NE(before, nullptr);
    auto intensity = [](std::int32_t) { return 0.1; };
    auto negative = [](std::int32_t) { return -200.0; };
    EXPECT_THROW(g->Reload(std::int64_t{30}, "1", intensity, negative, false), std::out_of_range);
    EXPECT_EQ(g->GetSptr("_Position", 30), before);
    // Cycle -159 (frequency -100) still reads index 83.
    const double S = -1000.0;
    const double a = kTwoPi * ET::ETMath::readRandom11(83);
    g->Reload(std::int64_t{30}, "1", intensity, [](std::int32_t) { return -100.0; }, false);
    ExpectPos(PositionOf(*g, 30), std::sin(a) * 0.1 * std::sin(S), 0.1 * std::sin(S) * std::cos(a), "cycle -159");
}

// A sum whose cycle lies beyond the 32-bit range stops at the largest cycle index, and the table
// index past it wraps like the table: (2147483647 + 242) mod 65535.
TEST(RandomDisplacement_1_17_4, AHugeCycleIndexReadsTheTableWithoutOverflow) {
    auto g = Make<ET::ETEffect_1_17_4_mxRandomDisplacement>("1_17_4", 0.1, 0.0);
    g->Reload(std::int64_t{1}, "1", [](std::int32_t) { return 0.1; }, [](std::int32_t) { return 3e11; }, false);
    const double S = 3e11 * 10.0 / 30.0;  // 1e11: cycle 1.6e10
    const double a = kTwoPi * ET::ETMath::readRandom11(static_cast<int>((std::int64_t{2147483647} + 242) % 65535));
    ExpectPos(PositionOf(*g, 1), std::sin(a) * 0.1 * std::sin(S), 0.1 * std::sin(S) * std::cos(a), "huge cycle");
}

}  // namespace
}  // namespace mx_random_displacement_test
