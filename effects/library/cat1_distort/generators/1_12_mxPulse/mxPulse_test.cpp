// The scale pulses 1_12_1 and 1_12_2: schemas, the wave operations, the scale over the frames
// against the pulse formulas by hand, the one-frame dictionary, the running cycle sum of 1_12_2
// (playing forward, seeking) and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/generators/1_12_mxPulse/ETEffect_1_12_1_mxPulse.h"
#include "effects/library/cat1_distort/generators/1_12_mxPulse/ETEffect_1_12_2_mxPulse.h"
#include "support/EffectFamilyTestSupport.h"

namespace mx_pulse_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Pulse = ET::ETEffect_1_12_1_mxPulse;
using KPulse = ET::ETEffect_1_12_2_mxPulse;

constexpr double kPi = std::numbers::pi;
// The scale is stored in single precision.
constexpr double kTol = 1e-6;

// The frame rate has to be set before the first Reload, because both effects derive their time
// step from it. The default of 30 is what the frame numbers in the tests below are worked out for;
// a rate of 0 is passed to test the case without one.
std::shared_ptr<ET::ETEffect> MakePulse(const std::string& key, std::int32_t fps = 30) {
    auto e = MakeLoaded(key);
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.PreviewSize = orvik::Vector2Int(64, 48);
    e->SetFPSParameter(ctx);
    return e;
}

// The generator interface is a second base beside ETEffect, so a dynamic_cast is needed to cross
// over to it. The returned reference owns nothing: the caller's shared_ptr has to stay alive while
// it is used.
Modrel::IMdSptrEffect& Generator(const std::shared_ptr<ET::ETEffect>& e) {
    auto* g = dynamic_cast<Modrel::IMdSptrEffect*>(e.get());
    if (!g) throw std::runtime_error(e->EffectName() + " is no transform generator");
    return *g;
}

// The defaults equal those of the parameter schema, so a test names just the values it changes. A
// field left out of the braces is still written by Apply, with its default here.
struct PulseParams {
    double frequency = 2, lo = 0.9, hi = 1.2, phase = 0;
    int mode = 0;
};

void Apply(ET::ETEffect& e, const PulseParams& p) {
    SetDouble(e, "_Frequency", p.frequency);
    SetDouble(e, "_LevelRangeMin", p.lo);
    SetDouble(e, "_LevelRangeMax", p.hi);
    SetDouble(e, "_Phase", p.phase);
    SetInt(e, "_Mode", p.mode);
}

// The scale record after Reload(n): (s, s, s, 1) with s a single-precision value.
double ScaleOf(Modrel::IMdSptrEffect& g, std::int32_t n) {
    // Reload has to come first, since GetSptr merely reads what the last Reload left. The token
    // "1" is arbitrary: both effects ignore that argument.
    g.Reload(n, "1");
    const auto r = g.GetSptr("_Scale", n);
    if (!r) throw std::runtime_error("no scale for frame " + std::to_string(n));
    const auto& v = r->pkgValue_Vector4;
    // Exact comparison is right here: x, y and z are built from the same double, so not even
    // rounding may separate them.
    EXPECT_EQ(v.x, v.y);
    EXPECT_EQ(v.x, v.z);
    EXPECT_EQ(v.w, 1.0);
    // Casting to float and back changes a double that holds more than single precision, so this
    // fails if the narrowing in ComputeOneFrame is dropped.
    EXPECT_EQ(v.x, static_cast<double>(static_cast<float>(v.x))) << "not a single-precision value";
    return v.x;
}

// Only std::runtime_error is turned into text; another exception type passes through and fails the
// test. If nothing is thrown, the placeholder text makes the comparison fail readably.
std::string Message(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::runtime_error& ex) {
        return ex.what();
    }
    return "(no exception)";
}

// ---- schemas --------------------------------------------------------------------------------------

std::vector<ParamSpec> PulseTable() {
    return {
        {"_Frequency", ETParamType::Double, "2", "频率", Style::Slider, 0, 16},
        {"_LevelRangeMin", ETParamType::Double, "0.9", "收缩", Style::Slider, 0, 1},
        {"_LevelRangeMax", ETParamType::Double, "1.2", "膨胀", Style::Slider, 1, 2},
        {"_Phase", ETParamType::Double, "0", "初始位置", Style::Slider, 0, 1},
        {"_Mode", ETParamType::Int, "0", "波", Style::List, 0, 0, {{"正弦", "0"}, {"三角形", "1"}}},
    };
}

TEST(MxPulse, SchemasDescriptionsAndVersions) {
    // One table serves both keys because 1_12_2 returns the parameter list of 1_12_1; a change to
    // that list has to be matched once, in PulseTable.
    ExpectKeySpec({"1_12_1", &Pulse::GetEffectDescription, "<1_12_1>[MX][多变换-脉冲]", 20221012, PulseTable()});
    ExpectKeySpec({"1_12_2", &KPulse::GetEffectDescription, "<1_12_2>[MX][多变换-脉冲][频率k帧]", 20221012, PulseTable()});
}

// ---- wave operations ------------------------------------------------------------------------------

TEST(MxPulse, WaveOperationsByQuarterPeriod) {
    struct Case {
        double phase, period, time;
        double triangle;
        bool triangleFlag;
        double sine;
    };
    // A row's position in the wave is phase x period + time. In the last one 0.25 x 4 + 0 = 1 is a
    // quarter of the period 4, so both waves stand at their top.
    const std::vector<Case> cases = {
        {0, 1, 0.1, 0.4, true, std::sin(0.2 * kPi)},
        {0, 1, 0.25, 1.0, true, 1.0},
        {0, 1, 0.3, 0.8, true, std::sin(0.6 * kPi)},
        {0, 1, 0.6, -0.4, false, std::sin(1.2 * kPi)},
        {0, 1, 0.9, -0.4, false, std::sin(1.8 * kPi)},
        {0, 2, 2.2, 0.4, true, std::sin(0.2 * kPi)},   // the time wraps at the period
        {0.5, 1, 0.1, -0.4, false, std::sin(1.2 * kPi)},  // half a period ahead
        {0.25, 4, 0, 1.0, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + " period " + std::to_string(c.period) + " time " +
                     std::to_string(c.time));
        // Both classes are called because 1_12_2 forwards to the functions of 1_12_1 and has to
        // give the same answers.
        for (auto tri : {Pulse::Triangle(c.phase, c.period, c.time), KPulse::Triangle(c.phase, c.period, c.time)}) {
            EXPECT_NEAR(tri.value, c.triangle, 1e-12);
            EXPECT_EQ(tri.flag, c.triangleFlag);
        }
        for (auto sine : {Pulse::Sine(c.phase, c.period, c.time), KPulse::Sine(c.phase, c.period, c.time)}) {
            EXPECT_NEAR(sine.value, c.sine, 1e-12);
            // The rows keep away from the zero crossings, where the two flags differ: at the start
            // of a period the triangle's flag is true, while the sine's is false because 0 is not
            // above 0.
            EXPECT_EQ(sine.flag, c.sine > 0);
        }
    }
}

// ---- 1_12_1 ---------------------------------------------------------------------------------------

TEST(MxPulse, PulseScaleOverAPeriod) {
    struct Case {
        int mode;
        double phase;
        std::int32_t frame;
        double scale;
    };
    // f = 1.5 at 30 fps: 20 frames a period, a quarter of 5. lo 0.9, hi 1.2: the sine spans
    // 0.9 .. 1.2, the triangle 0.9 .. 1.05 (lo + (v + 1) x 0.15 x 0.5).
    const std::vector<Case> cases = {
        {1, 0, 0, 0.975},  {1, 0, 5, 1.05},   {1, 0, 10, 0.975}, {1, 0, 15, 0.9},   {1, 0, 2, 0.9 + 1.4 * 0.075},
        {0, 0, 0, 1.05},   {0, 0, 5, 1.2},    {0, 0, 10, 1.05},  {0, 0, 15, 0.9},
        {0, 0.25, 0, 1.2},  // a quarter period ahead
        {1, 0.25, 0, 1.05}, {1, 0.5, 5, 0.9},
    };
    // A new effect per row keeps the cases independent. For the triangle with phase 0.5 at frame
    // 5, the position is 0.5 + 5 / 20 = 0.75 of a period, the wave is -1 and the scale falls to
    // 0.9.
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " phase " + std::to_string(c.phase) + " frame " +
                     std::to_string(c.frame));
        auto e = MakePulse("1_12_1");
        Apply(*e, {.frequency = 1.5, .phase = c.phase, .mode = c.mode});
        EXPECT_NEAR(ScaleOf(Generator(e), c.frame), c.scale, kTol);
    }
}

TEST(MxPulse, SinePeaksAtTheMaximumAndTriangleAtTheMiddleOfTheRange) {
    for (int mode : {0, 1}) {
        auto e = MakePulse("1_12_1");
        Apply(*e, {.frequency = 1.5, .mode = mode});
        double highest = 0, lowest = 10;
        // Frames 0 to 40 span two periods of 20 frames and hit the extremes exactly, at frames 5
        // and 15 of each period, so the peaks can be compared with the tight tolerance.
        for (std::int32_t n = 0; n <= 40; ++n) {
            const double s = ScaleOf(Generator(e), n);
            highest = std::max(highest, s);
            lowest = std::min(lowest, s);
        }
        EXPECT_NEAR(highest, mode == 0 ? 1.2 : 1.05, kTol) << "mode " << mode;
        EXPECT_NEAR(lowest, 0.9, kTol) << "mode " << mode;
    }
}

TEST(MxPulse, ZeroFrequencyHoldsTheMiddleWithoutLookingAtTheMode) {
    // The values cover zero, the threshold itself, which still counts as no frequency, and a
    // negative number. Mode 7 would throw in the wave branch, so a result at all shows that the
    // mode was not examined.
    for (double f : {0.0, 1e-15, -3.0}) {
        auto e = MakePulse("1_12_1");
        Apply(*e, {.frequency = f, .mode = 7});
        for (std::int32_t n : {0, 13, 60}) EXPECT_NEAR(ScaleOf(Generator(e), n), 1.05, kTol) << "f " << f;
    }
    auto e = MakePulse("1_12_1");
    Apply(*e, {.frequency = 0, .lo = 0.5, .hi = 2, .mode = 1});
    // The middle is 0.5 x 0.5 + 2 x 0.5 = 1.25. Mode 1 makes no difference here, although a
    // running triangle would not rise above that value.
    EXPECT_NEAR(ScaleOf(Generator(e), 4), 1.25, kTol);
}

TEST(MxPulse, UnknownModeThrowsAndKeepsThePreviousValue) {
    auto e = MakePulse("1_12_1");
    Apply(*e, {.frequency = 1.5, .mode = 0});
    auto& g = Generator(e);
    EXPECT_NEAR(ScaleOf(g, 5), 1.2, kTol);
    // The pointer is kept so that the check after the failures can compare identity: the very same
    // record must still be there, not a new one with an equal value.
    const auto before = g.GetSptr("_Scale", 5);
    // 2 and -1 are the nearest integers outside the accepted modes 0 and 1.
    for (int mode : {7, 2, -1}) {
        SetInt(*e, "_Mode", mode);
        EXPECT_EQ(Message([&] { g.Reload(6, "1"); }), "不支持的模式 mode=" + std::to_string(mode));
    }
    // Frequency 2 with mode 7, as the layer would meet it.
    SetDouble(*e, "_Frequency", 2);
    SetInt(*e, "_Mode", 7);
    EXPECT_EQ(Message([&] { g.Reload(6, "1"); }), "不支持的模式 mode=7");
    // Frame 6 is asked for, yet the record of frame 5 comes back, because the failed Reload calls
    // never reached the assignment of the new dictionary.
    EXPECT_EQ(g.GetSptr("_Scale", 6), before);
    EXPECT_NEAR(before->pkgValue_Vector4.x, 1.2, kTol);
}

// ---- 1_12_2 ---------------------------------------------------------------------------------------

TEST(MxPulse, KeyframedPulseFollowsTheFrequencyForwardAndRestartsAfterASeek) {
    // Triangle, lo 0.9, hi 1.2, phase 0: u = frac(S), e = |u - 0.5| x 4 - 1, s = 0.9 + 0.15 (e + 1) / 2.
    auto triangle = [](double cycles) {
        // For 3.4 cycles u is 0.4, the distance from 0.5 is 0.1 and the result is 0.9 + 0.15 x 0.4
        // x 0.5 = 0.93.
        const double u = cycles - std::floor(cycles);
        return 0.9 + 0.15 * (std::abs(u - 0.5) * 4 - 1 + 1) * 0.5;
    };
    auto e = MakePulse("1_12_2");
    auto* k = dynamic_cast<KPulse*>(e.get());
    ASSERT_NE(k, nullptr);
    Apply(*e, {.frequency = 1, .mode = 1});
    auto& g = Generator(e);
    // The frames are played one by one so that each finds its predecessor's sum. ASSERT stops at
    // the first wrong frame, since later sums build on it.
    for (std::int32_t n = 0; n <= 100; ++n) ASSERT_NEAR(ScaleOf(g, n), triangle(n / 30.0), kTol) << n;
    EXPECT_NEAR(k->cacheOneFrameDisplacement.at(100), 100.0 / 30.0, 1e-12);

    // The new frequency may affect only the steps from here on. Applying it to the whole past
    // would give 101 x 2 / 30 = 6.73 cycles and a scale of 0.97 instead of 0.93.
    SetDouble(*e, "_Frequency", 2);
    // Frame 101 continues from frame 100: 100 / 30 + 2 / 30 = 3.4 cycles.
    EXPECT_NEAR(ScaleOf(g, 101), triangle(3.4), kTol);
    // This reloads frame 101 a second time: repeating a frame must not add its step to the sum
    // twice.
    EXPECT_NEAR(ScaleOf(g, 101), 0.93, kTol);
    // Frame 500 has no predecessor: 500 x 2 / 30 cycles (not 101's sum plus the steps between).
    EXPECT_NEAR(ScaleOf(g, 500), 0.95, kTol);
    // 500 x 2 / 30 is 33.33 cycles, so u is 0.333, the distance from 0.5 is 0.167 and the scale
    // above is 0.9 + 0.15 x 0.667 x 0.5 = 0.95. The tolerance is wider than at frame 100 because
    // the sum is larger.
    EXPECT_NEAR(k->cacheOneFrameDisplacement.at(500), 500 * 2 / 30.0, 1e-9);
    // Frame 501 adds one step: 1000 / 30 + 2 / 30 = 33.4 cycles.
    EXPECT_NEAR(ScaleOf(g, 501), 0.93, kTol);
    EXPECT_NEAR(k->cacheOneFrameDisplacement.at(501), 1002 / 30.0, 1e-9);
}

TEST(MxPulse, KeyframedPulseStartsAtThePhase) {
    struct Case {
        int mode;
        double frequency, phase;
        std::int32_t frame;
        double scale;
    };
    // Each row jumps straight to its frame on a new effect, so no earlier sum exists and the
    // cycles are frame x frequency / 30. With frequency 0 the phase alone sets the scale,
    // whichever frame is asked for.
    const std::vector<Case> cases = {
        {1, 0, 0.25, 0, 0.975},   // triangle at u = 0.25: e = 0, the middle of 0.9 .. 1.05
        {1, 0, 0.25, 60, 0.975},  // frequency 0: the sum stays 0
        {1, 0, 0, 30, 1.05},      // the triangle starts at its top
        {1, 0, 0.5, 7, 0.9},
        {0, 0, 0.25, 45, 1.2},    // sine at a quarter cycle
        {0, 0, 0, 45, 1.05},
        {0, 0.5, 0, 15, 1.2},     // 15 x 0.5 / 30 = 0.25 cycles
        {0, 0.5, 0, 45, 0.9},     // 0.75 cycles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " f " + std::to_string(c.frequency) + " phase " +
                     std::to_string(c.phase) + " frame " + std::to_string(c.frame));
        auto e = MakePulse("1_12_2");
        Apply(*e, {.frequency = c.frequency, .phase = c.phase, .mode = c.mode});
        EXPECT_NEAR(ScaleOf(Generator(e), c.frame), c.scale, kTol);
    }
}

TEST(MxPulse, KeyframedPulseUnknownModeThrowsAfterStoringTheSum) {
    auto e = MakePulse("1_12_2");
    auto* k = dynamic_cast<KPulse*>(e.get());
    ASSERT_NE(k, nullptr);
    Apply(*e, {.frequency = 0.5, .mode = 0});
    auto& g = Generator(e);
    // Frame 15 leaves a sum of 15 x 0.5 / 30 = 0.25 cycles, the sine's top, and is the predecessor
    // that frame 16 builds on below.
    EXPECT_NEAR(ScaleOf(g, 15), 1.2, kTol);
    const auto before = g.GetSptr("_Scale", 15);
    // Frame 16 is reloaded twice and throws both times. The first pass sums to 0.25 + 0.5 / 30 =
    // 0.267 cycles, the second, with frequency 0, to 0.25, which replaces it. Frequency 0 also
    // shows that 1_12_2 rejects the mode where 1_12_1 would hold the middle.
    for (double f : {0.5, 0.0}) {
        SetDouble(*e, "_Frequency", f);
        SetInt(*e, "_Mode", 7);
        EXPECT_EQ(Message([&] { g.Reload(16, "1"); }), "不支持的模式 mode=7") << "f " << f;
    }
    // Only the sum moved on; the dictionary still holds the record of frame 15.
    EXPECT_EQ(g.GetSptr("_Scale", 16), before);
    // The sum of frame 16 was stored: 15 x 0.5 / 30 + 0 (the last read frequency).
    EXPECT_NEAR(k->cacheOneFrameDisplacement.at(16), 0.25, 1e-12);
}

// ---- the one-frame dictionary (both) -------------------------------------------------------------

TEST(MxPulse, OneFrameGeneratorsAnswerTheLastReloadedFrame) {
    // f = 0.5 at 30 fps, sine: frame 12 is 0.2 cycles in (s = 0.9 + 0.15 (sin 0.4 pi + 1)), frame 37
    // would be 37 / 60 cycles.
    for (const std::string key : {"1_12_1", "1_12_2"}) {
        // Both effects can share the expected numbers: at a constant frequency, a jump to frame n
        // gives n x 0.5 / 30 cycles in either.
        SCOPED_TRACE(key);
        auto e = MakePulse(key);
        Apply(*e, {.frequency = 0.5, .mode = 0});
        auto& g = Generator(e);
        EXPECT_EQ(g.GetSptr("_Scale", 0), nullptr);  // nothing before the first Reload
        g.Reload(12, "1");
        // Frame 37 is asked for on purpose after loading frame 12, to show that the frame argument
        // has no influence.
        const auto r = g.GetSptr("_Scale", 37);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->pkgValue_Vector4.x, 0.9 + 0.15 * (std::sin(0.4 * kPi) + 1), kTol);
        // Guards against the check above passing by chance: frame 12 scales by about 1.193 and
        // frame 37 would by about 0.950, well over 0.1 apart.
        EXPECT_GT(std::abs(r->pkgValue_Vector4.x - (0.9 + 0.15 * (std::sin(37.0 / 60 * 2 * kPi) + 1))), 0.1);
        EXPECT_EQ(g.GetSptr("_Scale", 12), r);
        // The dictionary holds "_Scale" alone, so other transform types answer null rather than an
        // identity value.
        EXPECT_EQ(g.GetSptr("_Position", 12), nullptr);
        EXPECT_EQ(g.GetSptr("_Rotation", 12), nullptr);
        // A new Reload replaces the dictionary: frame 15 is the sine's top.
        g.Reload(15, "1");
        // Frame 15 is 0.25 cycles in. The record is again asked for under frame 12, which now
        // yields the new value.
        EXPECT_NEAR(g.GetSptr("_Scale", 12)->pkgValue_Vector4.x, 1.2, kTol);
    }
}

TEST(MxPulse, NoFrameRateHoldsThePhaseInsteadOfNaN) {
    for (const std::string key : {"1_12_1", "1_12_2"}) {
        // With a frame rate of 0 both effects use a time step of 0, so each frame shows the phase
        // alone: a quarter period into the sine, which is the maximum 1.2.
        auto e = MakePulse(key, 0);
        Apply(*e, {.frequency = 2, .phase = 0.25, .mode = 0});
        for (std::int32_t n : {0, 1, 9}) EXPECT_NEAR(ScaleOf(Generator(e), n), 1.2, kTol) << key << " frame " << n;
    }
}

// ---- driven like the transform effect layer drives them -----------------------------------------------

TEST(MxPulse, CreatedByKeyAndDrivenOverTwoSecondsWithTheirDefaults) {
    // Defaults: f = 2, lo 0.9, hi 1.2, phase 0, sine: s = 0.9 + 0.15 (sin(2 pi x 2 n / 30) + 1),
    // for 1_12_2 too, since a constant frequency played forward sums to n x 2 / 30.
    for (const std::string key : {"1_12_1", "1_12_2"}) {
        // Apply is not called here, so the effect runs on the values it was loaded with, which
        // ties the schema's defaults to the formula below.
        auto e = MakePulse(key);
        auto& g = Generator(e);
        // Two seconds at 30 fps and frequency 2 are four periods of 15 frames. The frames run
        // upward from 0, so 1_12_2 extends its sum step by step instead of restarting it.
        for (std::int32_t n = 0; n <= 60; ++n) {
            SCOPED_TRACE(key + " frame " + std::to_string(n));
            EXPECT_NEAR(ScaleOf(g, n), 0.9 + 0.15 * (std::sin(2 * kPi * 2 * n / 30.0) + 1), kTol);
            EXPECT_EQ(g.GetSptr("_Position", n), nullptr);
            EXPECT_EQ(g.GetSptr("_Rotation", n), nullptr);
        }
    }
}

}  // namespace
}  // namespace mx_pulse_test
