// The wiggle generators 1_13_2, 1_13_3 and 1_13_4: schemas; every key driven through Reload and
// GetSptr over two seconds against a CPU reference of its formulas; the frequency threshold and
// the straight line of 1_13_2; the token-guarded cache and the integrated time of 1_13_3; the
// seeds and the per-cycle draws of 1_13_4; the caller errors and the refusal to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/generators/1_13_mxWiggle/ETEffect_1_13_2_mxWiggle.h"
#include "effects/library/cat1_distort/generators/1_13_mxWiggle/ETEffect_1_13_3_mxWiggle.h"
#include "effects/library/cat1_distort/generators/1_13_mxWiggle/ETEffect_1_13_4_mxWiggle.h"
#include "platform/math/PerlinNoise.h"
#include "platform/runtime/SeededRandom.h"
#include "support/EffectFamilyTestSupport.h"

namespace mx_wiggle_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;

constexpr double kPi = 3.141592653589793;
constexpr int kFps = 30;
// The effects narrow their positions to single precision while the references mostly stay in
// double, so values are compared within a tolerance. Exact comparisons are kept for values that
// must come out as 0 or 1, or must not have changed.
constexpr double kTol = 2e-6;

// ---- schemas ----------------------------------------------------------------------------------

std::vector<ParamSpec> WiggleParams(const char* angleLabel, const char* scaleLabel) {
    // The three generators share keys, defaults and ranges; only the labels of "_Angle" and
    // "_ScaleZ" differ and are passed in.
    return {{"_Intensity", ETParamType::Double, "0.005", "大小", Style::Slider, 0, 1},
            {"_Frequency", ETParamType::Double, "2", "频率", Style::Slider, 0, 30},
            {"_Evolution", ETParamType::Double, "1.2", "演化", Style::Slider, 0, 360},
            {"_RandomLevel", ETParamType::Double, "0", "种子", Style::Slider, 0, 500},
            {"_Angle", ETParamType::Double, "0", angleLabel, Style::Slider, 0, 360},
            {"_Loose", ETParamType::Double, "0", "松弛", Style::Slider, 0, 1},
            {"_ScaleZ", ETParamType::Double, "0", scaleLabel, Style::Slider, 0, 0.5}};
}

class MxWiggleSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MxWiggleSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The expected descriptions, versions and labels are written out rather than taken from the
// classes, so a change in a class shows up as a failure.
INSTANTIATE_TEST_SUITE_P(
    MxWiggle, MxWiggleSchema,
    ::testing::Values(KeySpec{"1_13_2", &ET::ETEffect_1_13_2_mxWiggle::GetEffectDescription,
                              "<1_13_2>[MX][多变换-自动摇动]", 20221012, WiggleParams("运动角度", "Z摇动[缩放]")},
                      KeySpec{"1_13_3", &ET::ETEffect_1_13_3_mxWiggle::GetEffectDescription,
                              "<1_13_3>[MX][多变换-自动摇动][20230308]", 20230308, WiggleParams("角", "Z摇动")},
                      KeySpec{"1_13_4", &ET::ETEffect_1_13_4_mxWiggle::GetEffectDescription,
                              "<1_13_4>[MX][多变换-自动摇动][频率k帧]", 20221012,
                              WiggleParams("运动角度", "Z摇动[缩放]")}),
    KeySpecName);

// ---- driving ----------------------------------------------------------------------------------

struct Params {
    // The defaults repeat those of the schema, so a test names only what it changes. The order of
    // the fields matters, because kSweep below fills them by position.
    double intensity = 0.005, frequency = 2, evolution = 1.2, randomLevel = 0, angle = 0, loose = 0, scaleZ = 0;
};

// Sets all seven values, not just changed ones. It leaves the effect's own caches alone, which the
// tests of changed parameters rely on.
void Push(ET::ETEffect& e, const Params& p) {
    SetDouble(e, "_Intensity", p.intensity);
    SetDouble(e, "_Frequency", p.frequency);
    SetDouble(e, "_Evolution", p.evolution);
    SetDouble(e, "_RandomLevel", p.randomLevel);
    SetDouble(e, "_Angle", p.angle);
    SetDouble(e, "_Loose", p.loose);
    SetDouble(e, "_ScaleZ", p.scaleZ);
}

void SetContext(ET::ETEffect& e) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    // The references count time as n / kFps, so the effect must get the same rate here.
    ctx.FPS = kFps;
    ctx.TotalFrame = 61;
    ctx.PreviewSize = {64, 36};
    e.SetFPSParameter(ctx);
}

template <class T>
std::shared_ptr<T> Make(const std::string& key, const Params& p) {
    // The typed pointer gives access to members outside the generator interface, such as GetTime.
    auto e = MakeLoadedAs<T>(key);
    SetContext(*e);
    Push(*e, p);
    return e;
}

// The first n draws of the platform generator seeded `seed`.
std::vector<double> Draws(std::int32_t seed, int n) {
    // A fresh generator on each call: Draws(s, 2)[1] is the second draw of seed s, whatever was
    // drawn before.
    orvik::SeededRandom r(seed);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(r.NextDouble());
    return v;
}

struct Values {
    double px, py, pz;
    double s;  // the scale, the same in x, y and z
};

void ExpectPosition(const std::shared_ptr<Record>& r, double x, double y) {
    // A failed ASSERT leaves only this helper, not the calling test, so a caller that uses the
    // record afterwards has to check it again.
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->pkgValue_Vector4.x, x, kTol);
    EXPECT_NEAR(r->pkgValue_Vector4.y, y, kTol);
    EXPECT_EQ(r->pkgValue_Vector4.z, 0.0);
}
void ExpectScale(const std::shared_ptr<Record>& r, double s) {
    // w is left out on purpose: 1_13_3 stores the scale there too, while the other two keep the
    // neutral 1.
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->pkgValue_Vector4.x, s, kTol);
    EXPECT_NEAR(r->pkgValue_Vector4.y, s, kTol);
    EXPECT_NEAR(r->pkgValue_Vector4.z, s, kTol);
}

// ---- CPU references of the three wiggles --------------------------------------------------------

// 1_13_2 for a seed level whose seed is `seed` (level x 10000 truncated, worked out by hand).
Values Wiggle2(const Params& p, std::int32_t seed, int n) {
    // Mirrors the effect's threshold: exactly 0.001 still counts as no motion.
    if (p.frequency <= 0.001) return {0, 0, 0, 1};
    const double rnd = Draws(seed, 1)[0];
    const double period = 1.0 / p.frequency;
    // kFps is an integer, so without the conversion to double n / kFps would drop the fraction and
    // frames 0 to 29 would share one time.
    const double a = std::fmod(period * (p.evolution / (180.0 * kPi) + rnd) + n / double(kFps), period);
    const double part = a / period;
    const double value = std::sin(2 * kPi * part);
    const double l = p.loose + 1;
    double angle = p.angle * kPi / 180;
    if (l > 1) angle += std::sin(l * 2 * kPi * part);
    const double r = p.intensity * l * value;
    return {std::sin(angle) * r, std::cos(angle) * r, 0, 1 + p.scaleZ * l * value / 2};
}

// 1_13_3 at integrated time t for a seed level whose seed (level x 1000) is `seed`.
Values Wiggle3(const Params& p, std::int32_t seed, double t) {
    const auto r = Draws(seed, 2);
    // The noise coordinates are narrowed to float as in the effect, so that both sample the same
    // point; the remaining arithmetic stays in double.
    const float px = static_cast<float>(r[0] + p.evolution + t);
    const float py = static_cast<float>(r[1] + p.evolution + t + 3.1415927410125732);
    const double nx = 0.5 - orvik::PerlinNoise(px, py);
    const double ny = 0.5 - orvik::PerlinNoise(py, px);
    const double vx = p.intensity * nx, vy = p.loose * p.intensity * ny;
    const double th = p.angle * kPi / 180;
    return {vx * std::cos(th) - vy * std::sin(th), vx * std::sin(th) + vy * std::cos(th), 0,
            1 + p.scaleZ * (nx + ny) / 2};
}

// 1_13_4 at phase S with the cycle's draws (ra, rb).
Values Wiggle4(const Params& p, double S, double ra, double rb) {
    // Written in double throughout. The phase and the pair come from the caller, because they
    // depend on which frames were played before.
    const double angle = p.angle * kPi / 180 + p.loose * 2 * kPi * rb * kPi;
    const double m = std::sin(S) * p.intensity * ra / 4;
    return {10 * m * std::sin(angle), 10 * m * std::cos(angle), 0, 1 + std::sin(S) * p.scaleZ * rb * ra};
}

// ---- every key through the factory, frames 0 ... 60 at 30 fps -----------------------------------

struct SweepCase {
    // Also serves as the suffix of the test name, with a "k" in front.
    const char* key;
    bool servesRotation;
    // The expected values of frame n when frames 0 ... n are played in order.
    std::function<Values(const Params&, int)> expected;
};
// GoogleTest finds this function by argument-dependent lookup and prints the key instead of the
// raw bytes of the struct.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.key; }

// Seed level 0.5: seed 5000 for 1_13_2 and 1_13_4, 500 for 1_13_3.
const Params kSweep{0.3, 2, 1.2, 0.5, 30, 0.4, 0.2};

class MxWiggleSweep : public ::testing::TestWithParam<SweepCase> {};
// Plays the frames strictly upward, because the draws of 1_13_4 depend on the order in which
// frames are reached, and its reference assumes forward play.
TEST_P(MxWiggleSweep, FactoryKeyPlayedForwardMatchesItsFormulasEveryFrame) {
    const SweepCase& c = GetParam();
    auto effect = MakeLoaded(c.key);
    auto sptr = std::dynamic_pointer_cast<Modrel::IMdSptrEffect>(effect);
    ASSERT_TRUE(sptr) << c.key << " is not a layer-transform generator";
    SetContext(*effect);
    Push(*effect, kSweep);
    // Starting beyond any real value makes the first record set both bounds. If no record ever
    // arrives, the difference stays negative and the last check fails.
    double lowestY = 1e9, highestY = -1e9;
    for (int n = 0; n <= 60; ++n) {
        SCOPED_TRACE(std::string(c.key) + " frame " + std::to_string(n));
        // The token stays the same for the whole run, so 1_13_3 extends its cached times instead
        // of building them again from frame 0 at each step.
        sptr->Reload(n, "1");
        const Values want = c.expected(kSweep, n);
        const auto pos = sptr->GetSptr("_Position", n);
        ExpectPosition(pos, want.px, want.py);
        ExpectScale(sptr->GetSptr("_Scale", n), want.s);
        const auto rot = sptr->GetSptr("_Rotation", n);
        if (c.servesRotation) {
            ASSERT_TRUE(rot);
            EXPECT_EQ(rot->pkgValue_Vector4.x, 0.0);
            EXPECT_EQ(rot->pkgValue_Vector4.y, 0.0);
            EXPECT_EQ(rot->pkgValue_Vector4.z, 0.0);
        } else {
            EXPECT_FALSE(rot);
        }
        EXPECT_FALSE(sptr->GetSptr("_Opacity", n));
        // ExpectPosition reports a null record but cannot stop this loop, so the pointer is
        // checked before it is read.
        if (pos) {
            lowestY = std::min(lowestY, pos->pkgValue_Vector4.y);
            highestY = std::max(highestY, pos->pkgValue_Vector4.y);
        }
    }
    // Agreement with the reference alone would also hold if both stood still; this asks for
    // visible motion.
    EXPECT_GT(highestY - lowestY, 0.01) << "the layer should actually shake";
}

// The expected time of 1_13_3 uses n + 1 because frame 0 already includes one step: 2 / 30 at
// frame 0 and 61 x 2 / 30 = 4.07 at frame 60.
INSTANTIATE_TEST_SUITE_P(
    MxWiggle, MxWiggleSweep,
    ::testing::Values(
        SweepCase{"1_13_2", true, [](const Params& p, int n) { return Wiggle2(p, 5000, n); }},
        SweepCase{"1_13_3", false,
                  [](const Params& p, int n) { return Wiggle3(p, 500, (n + 1) * p.frequency / kFps); }},
        SweepCase{"1_13_4", true,
                  [](const Params& p, int n) {
                      // Played forward, cycles are reached in order 0, 1, 2 ...: cycle c has the
                      // c-th draws of the generators seeded 5000 + 233 and 5000 + 222.
                      const double S = p.evolution + n * 2 * kPi * p.frequency / kFps;
                      // The sweep runs from S = 1.2 to about 26.33 at frame 60, which is cycles 0
                      // to 4.
                      const int cycle = static_cast<int>(S / (2 * kPi));
                      // Replays the stream from its seed up to the draw of this cycle, so the
                      // reference keeps no state between frames.
                      const double ra = Draws(5233, cycle + 1)[cycle];
                      const double rb = Draws(5222, cycle + 1)[cycle];
                      return Wiggle4(p, S, ra, rb);
                  }}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string("k") + info.param.key; });

// ---- the per-frame caches of 1_13_2 and 1_13_4 ---------------------------------------------------

class MxWigglePerFrame : public ::testing::TestWithParam<const char*> {};
// Only 1_13_2 and 1_13_4 take part, since 1_13_3 answers a missing frame with null instead of an
// exception.
TEST_P(MxWigglePerFrame, AFrameNeverReloadedFailsNamingEffectTypeAndFrameAndInsertsNothing) {
    const std::string key = GetParam();
    auto effect = MakeLoaded(key);
    auto sptr = std::dynamic_pointer_cast<Modrel::IMdSptrEffect>(effect);
    SetContext(*effect);
    // One reloaded frame means the caches are not empty, so the failure below is about frame 7
    // itself.
    sptr->Reload(3, "1");
    for (const char* type : {"_Position", "_Scale", "_Rotation"}) {
        SCOPED_TRACE(type);
        for (int attempt = 0; attempt < 2; ++attempt) {  // the failed lookup left no record behind
            try {
                sptr->GetSptr(type, 7);
                ADD_FAILURE() << "frame 7 was never reloaded";
            } catch (const std::out_of_range& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find("<" + key + ">"), std::string::npos) << what;
                EXPECT_NE(what.find(type), std::string::npos) << what;
                // The digit 7 occurs in neither key and in none of the three types, so those parts
                // of the message cannot satisfy this check.
                EXPECT_NE(what.find("7"), std::string::npos) << what;
            }
        }
    }
    EXPECT_FALSE(sptr->GetSptr("_Anchor", 7));  // an unserved type is null, reloaded or not
}

TEST_P(MxWigglePerFrame, AReloadRewritesXYZOfTheSameRecordAndKeepsItsNeutralW) {
    auto effect = MakeLoaded(GetParam());
    auto sptr = std::dynamic_pointer_cast<Modrel::IMdSptrEffect>(effect);
    SetContext(*effect);
    Params p;
    p.intensity = 0.2;
    p.scaleZ = 0.4;
    Push(*effect, p);
    sptr->Reload(5, "1");
    const auto pos = sptr->GetSptr("_Position", 5);
    const auto scale = sptr->GetSptr("_Scale", 5);
    ASSERT_TRUE(pos && scale);
    const double firstY = pos->pkgValue_Vector4.y;
    // Shows that the wave is not at a zero crossing on this frame; otherwise the later return to 1
    // would prove nothing.
    EXPECT_NE(scale->pkgValue_Vector4.x, 1.0);  // the scale breathes ...
    EXPECT_EQ(scale->pkgValue_Vector4.w, 1.0);  // ... but w keeps the neutral value
    EXPECT_EQ(pos->pkgValue_Vector4.w, 0.0);

    p.intensity = 0.0;  // no motion at all
    p.scaleZ = 0.0;
    Push(*effect, p);
    // The same token as before, on purpose: these two generators recompute regardless of it.
    sptr->Reload(5, "1");
    // Compares the pointers, not the values: whoever kept the record from the first reload sees
    // the new numbers through it.
    EXPECT_EQ(sptr->GetSptr("_Position", 5), pos);  // the same record, rewritten
    EXPECT_NE(firstY, 0.0);
    // An intensity of 0 multiplies the whole displacement, so the result is exactly 0 and needs no
    // tolerance.
    EXPECT_EQ(pos->pkgValue_Vector4.y, 0.0);
    EXPECT_EQ(scale->pkgValue_Vector4.x, 1.0);
}

INSTANTIATE_TEST_SUITE_P(MxWiggle, MxWigglePerFrame, ::testing::Values("1_13_2", "1_13_4"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("k") + info.param;
                         });

// ---- 1_13_2 -----------------------------------------------------------------------------------

TEST(MxWiggle, V2FrequencyUpToAThousandthIsNeutralAndJustAboveItWiggles) {
    Params p;
    p.intensity = 0.5;
    p.loose = 0.5;
    p.scaleZ = 0.3;
    p.angle = 40;
    // The largest frequency that still gives the neutral values. Intensity, looseness, scale and
    // angle are all set, so motion would show if the threshold let it through.
    p.frequency = 0.001;
    auto e = Make<ET::ETEffect_1_13_2_mxWiggle>("1_13_2", p);
    e->Reload(12, "1");
    ExpectPosition(e->GetSptr("_Position", 12), 0, 0);
    ExpectScale(e->GetSptr("_Scale", 12), 1);

    p.frequency = 0.0011;
    Push(*e, p);
    e->Reload(12, "1");
    const Values want = Wiggle2(p, 0, 12);
    // At 0.0011 Hz, 12 frames advance the phase by only 0.00044 of a cycle, so the displacement
    // comes almost wholly from the starting offset. This makes sure that offset is not near a zero
    // of the sine.
    ASSERT_GT(std::abs(want.px) + std::abs(want.py), 0.01);  // the reference itself moves
    ExpectPosition(e->GetSptr("_Position", 12), want.px, want.py);
    ExpectScale(e->GetSptr("_Scale", 12), want.s);
}

TEST(MxWiggle, V2WithoutLooseAndAtAngleZeroMovesAlongYOnly) {
    // Evolution 0, seed level 0.25 (seed 2500): position (0, I sin(2 pi part), 0) with
    // part = frac(rnd + n f / 30), rnd the first draw of seed 2500, the same for every frame.
    Params p;
    p.intensity = 0.4;
    p.evolution = 0;
    p.randomLevel = 0.25;
    p.frequency = 3;
    auto e = Make<ET::ETEffect_1_13_2_mxWiggle>("1_13_2", p);
    const double rnd = Draws(2500, 1)[0];
    // At frequency 3 a frame is a tenth of a cycle. Frames 0, 1 and 2 are neighbours, 7 is further
    // on in the first cycle, and 45 lies 4.5 cycles on, so the wrap is covered.
    for (int n : {0, 1, 2, 7, 45}) {
        SCOPED_TRACE(n);
        e->Reload(n, "1");
        const double cycles = rnd + n * 3.0 / kFps;
        // Takes the fraction of the cycle count directly instead of a remainder in seconds, so the
        // effect's formula is checked by another route.
        const double part = cycles - std::floor(cycles);
        const auto pos = e->GetSptr("_Position", n);
        ASSERT_TRUE(pos);
        // The sine of angle 0 is exactly 0, so x needs no tolerance.
        EXPECT_EQ(pos->pkgValue_Vector4.x, 0.0);
        EXPECT_NEAR(pos->pkgValue_Vector4.y, 0.4 * std::sin(2 * kPi * part), kTol);
    }
}

// ---- 1_13_3 -----------------------------------------------------------------------------------

TEST(MxWiggle, V3ASecondReloadUnderTheSameTokenChangesNothing) {
    Params p;
    p.intensity = 0.3;
    p.loose = 1;
    p.scaleZ = 0.5;
    auto e = Make<ET::ETEffect_1_13_3_mxWiggle>("1_13_3", p);
    // The first reload goes straight to frame 4: GetTime fills the times of frames 0 to 4, but
    // only frame 4 gets records.
    e->Reload(4, "7");
    const auto pos = e->GetSptr("_Position", 4);
    const auto scale = e->GetSptr("_Scale", 4);
    ASSERT_TRUE(pos && scale);
    // Copies of the values, since pos and scale point to the cached records and would follow if
    // those were rewritten in place.
    const ET::ETVector4Entity posValue = pos->pkgValue_Vector4, scaleValue = scale->pkgValue_Vector4;
    // Frames 0 ... 4 at frequency 2: time 5 x 2 / 30.
    const Values want = Wiggle3(p, 0, 5 * 2.0 / kFps);
    ExpectPosition(pos, want.px, want.py);
    ExpectScale(scale, want.s);
    EXPECT_EQ(scale->pkgValue_Vector4.w, scale->pkgValue_Vector4.x);

    Params q = p;
    q.intensity = 0.9;
    q.evolution = 50;
    Push(*e, q);
    // IsReload finds records for frame 4 under token "7" and returns false, so the pushed
    // intensity and evolution are never read.
    e->Reload(4, "7");
    EXPECT_EQ(e->GetSptr("_Position", 4), pos);
    EXPECT_EQ(e->GetSptr("_Scale", 4), scale);
    EXPECT_EQ(pos->pkgValue_Vector4.x, posValue.x);
    EXPECT_EQ(pos->pkgValue_Vector4.y, posValue.y);
    EXPECT_EQ(scale->pkgValue_Vector4.x, scaleValue.x);

    // A new token recomputes with the new values and rebuilds the time from frame -1.
    q.frequency = 6;
    Push(*e, q);
    e->Reload(4, "8");
    // 5 x 6 / 30 = 1. Had the old times survived the token change, the result would still be
    // 0.333.
    EXPECT_NEAR(e->GetTime(4), 5 * 6.0 / kFps, 1e-12);
    const Values again = Wiggle3(q, 0, 5 * 6.0 / kFps);
    ExpectPosition(e->GetSptr("_Position", 4), again.px, again.py);
    // The old record is still held by pos, so its address cannot have been reused and a different
    // pointer does mean a new record.
    EXPECT_NE(e->GetSptr("_Position", 4), pos);
}

TEST(MxWiggle, V3TimeOfALaterFrameContinuesFromTheLastCachedFrame) {
    Params p;
    p.intensity = 0.2;
    p.frequency = 2;
    auto e = Make<ET::ETEffect_1_13_3_mxWiggle>("1_13_3", p);
    for (int n = 0; n <= 10; ++n) e->Reload(n, "1");
    const double time10 = e->GetTime(10);
    // Eleven steps for frames 0 to 10: 11 x 2 / 30 = 0.733.
    EXPECT_NEAR(time10, 11 * 2.0 / kFps, 1e-12);  // time(0) = f tpf

    // The frequency changes before frame 100: only the 90 missing frames use the new one.
    p.frequency = 5;
    Push(*e, p);
    e->Reload(100, "1");
    // 0.733 + 90 x 5 / 30 = 15.733. Applying the new frequency to all 101 frames would give 16.833
    // instead.
    EXPECT_NEAR(e->GetTime(100), time10 + 90 * 5.0 / kFps, 1e-12);
    EXPECT_EQ(e->GetTime(10), time10);  // cached times never change
    const Values want = Wiggle3(p, 0, time10 + 90 * 5.0 / kFps);
    ExpectPosition(e->GetSptr("_Position", 100), want.px, want.py);
    // The frames in between were timed, not computed.
    EXPECT_FALSE(e->GetSptr("_Position", 50));
}

TEST(MxWiggle, V3AFirstRequestFarIntoTheTimelineIsBuiltWithoutRecursion) {
    Params p;
    p.frequency = 1.5;
    auto e = Make<ET::ETEffect_1_13_3_mxWiggle>("1_13_3", p);
    e->Reload(1000000, "1");
    // The exact value is 50000.05. The wide tolerance leaves room for the rounding that builds up
    // over the repeated additions.
    EXPECT_NEAR(e->GetTime(1000000), 1000001 * 1.5 / kFps, 1e-4);  // a million additions
    EXPECT_TRUE(e->GetSptr("_Position", 1000000));
    // Negative frames have time 0.
    EXPECT_EQ(e->GetTime(-3), 0.0);
}

TEST(MxWiggle, V3ServesPositionAndScaleOnlyAndNullForFramesNotComputed) {
    auto e = Make<ET::ETEffect_1_13_3_mxWiggle>("1_13_3", Params{});
    // With no frame cached the lookup returns null and does not throw, unlike in 1_13_2 and
    // 1_13_4.
    EXPECT_FALSE(e->GetSptr("_Position", 0));  // no reload yet
    e->Reload(0, "1");
    EXPECT_TRUE(e->GetSptr("_Position", 0));
    EXPECT_TRUE(e->GetSptr("_Scale", 0));
    EXPECT_FALSE(e->GetSptr("_Rotation", 0));
    EXPECT_FALSE(e->GetSptr("_Position", 1));
}

TEST(MxWiggle, V3WithoutLooseMovesAlongTheAngleOnly) {
    Params p;
    p.intensity = 0.6;
    for (double angle : {0.0, 90.0, 30.0}) {
        SCOPED_TRACE(angle);
        p.angle = angle;
        // A new instance for each angle: under the unchanged token "1" a reused one would keep the
        // record of the first angle.
        auto e = Make<ET::ETEffect_1_13_3_mxWiggle>("1_13_3", p);
        e->Reload(20, "1");
        const auto pos = e->GetSptr("_Position", 20);
        ASSERT_TRUE(pos);
        const double x = pos->pkgValue_Vector4.x, y = pos->pkgValue_Vector4.y;
        // (x, y) = I nx (cos A, sin A) with the time of frames 0 ... 20 at frequency 2.
        const auto r = Draws(0, 2);
        // Frame 20 includes 21 steps: 21 x 2 / 30 = 1.4.
        const float px = static_cast<float>(r[0] + 1.2 + 21 * 2.0 / kFps);
        const float py = static_cast<float>(r[1] + 1.2 + 21 * 2.0 / kFps + 3.1415927410125732);
        const double nx = 0.5 - orvik::PerlinNoise(px, py);
        EXPECT_NEAR(x, 0.6 * nx * std::cos(angle * kPi / 180), kTol);
        EXPECT_NEAR(y, 0.6 * nx * std::sin(angle * kPi / 180), kTol);
        // Only this angle allows an exact check: sin(0) is exactly 0, while the cosine of 90
        // degrees in floating point is merely close to 0.
        if (angle == 0.0) {
            EXPECT_EQ(y, 0.0);
        }
    }
}

TEST(MxWiggle, V3MdSPTRHelperGuardsItsCachesByToken) {
    ET::ETEffect_1_13_3_mxWiggle::MdSPTRHelper h;
    EXPECT_TRUE(h.IsReload(3, ""));  // the first call always reloads, even for an empty token
    auto a = std::make_shared<Record>();
    h.AddSptr("_Position", 3, a);
    // Filled by hand, so that the later clearing can be observed without running an effect.
    h.cacheTime = {0.1, 0.2};
    EXPECT_FALSE(h.IsReload(3, ""));
    // True because frame 4 has no records, not because the token changed; the next check shows
    // that frame 3 was kept.
    EXPECT_TRUE(h.IsReload(4, ""));
    EXPECT_EQ(h.GetSptr("_Position", 3), a);
    EXPECT_FALSE(h.GetSptr("_Scale", 3));
    auto b = std::make_shared<Record>();
    h.AddSptr("_Position", 3, b);  // replaces
    EXPECT_EQ(h.GetSptr("_Position", 3), b);

    EXPECT_TRUE(h.IsReload(3, "x"));  // a new token empties both caches
    EXPECT_FALSE(h.GetSptr("_Position", 3));
    EXPECT_TRUE(h.cacheTime.empty());
    ASSERT_TRUE(h._tokenGuid.has_value());
    EXPECT_EQ(*h._tokenGuid, "x");
}

// ---- 1_13_4 -----------------------------------------------------------------------------------

TEST(MxWiggle, V4AtSeedLevelZeroSeedsItsGeneratorsWith233And222) {
    Params p;
    p.intensity = 0.5;
    p.loose = 0.3;
    p.scaleZ = 0.4;
    p.angle = 20;
    p.evolution = 1.0;  // frame 0: S = 1, cycle 0
    auto e = Make<ET::ETEffect_1_13_4_mxWiggle>("1_13_4", p);
    e->Reload(0, "1");
    // Each generator gives its first draw to cycle 0. Seed level 0 adds nothing, so the two
    // offsets are the seeds themselves.
    const double ra = Draws(233, 1)[0], rb = Draws(222, 1)[0];
    const Values want = Wiggle4(p, 1.0, ra, rb);
    ExpectPosition(e->GetSptr("_Position", 0), want.px, want.py);
    ExpectScale(e->GetSptr("_Scale", 0), want.s);
}

TEST(MxWiggle, V4CyclesDrawInTheOrderTheyAreFirstReached) {
    // Frequency 1 at 30 fps: S(n) = 0.5 + n 2 pi / 30 when frame n - 1 is unknown or played.
    // Frame 100 (S = 21.44, cycle 3) is reached first and takes the first draws; frame 40
    // (S = 8.88, cycle 1) the second; frame 101 continues frame 100 and stays in cycle 3.
    Params p;
    p.intensity = 0.4;
    p.loose = 0.5;
    p.scaleZ = 0.5;
    p.frequency = 1;
    p.evolution = 0.5;
    auto e = Make<ET::ETEffect_1_13_4_mxWiggle>("1_13_4", p);
    // Three frames but only two distinct cycles, so two draws from each generator are enough.
    const auto ra = Draws(233, 2), rb = Draws(222, 2);
    struct Step {
        int frame;
        int draw;
    };
    // Frame 101 has S = 21.65, still cycle 3, so it must find the stored pair again; drawing
    // afresh would give it the third draws.
    for (const Step s : {Step{100, 0}, Step{40, 1}, Step{101, 0}}) {
        SCOPED_TRACE(s.frame);
        e->Reload(s.frame, "1");
        const double S = 0.5 + s.frame * 2 * kPi / kFps;
        const Values want = Wiggle4(p, S, ra[s.draw], rb[s.draw]);
        ExpectPosition(e->GetSptr("_Position", s.frame), want.px, want.py);
        ExpectScale(e->GetSptr("_Scale", s.frame), want.s);
    }
}

TEST(MxWiggle, V4PlayingForwardFollowsAChangedFrequencyWithoutAJump) {
    Params p;
    p.intensity = 0.4;
    p.frequency = 0.5;  // S stays in cycle 0 for all the frames below
    p.evolution = 0.1;
    auto e = Make<ET::ETEffect_1_13_4_mxWiggle>("1_13_4", p);
    // Playing each frame in turn fills the phase sum up to frame 10, from which frame 11
    // continues.
    for (int n = 0; n <= 10; ++n) e->Reload(n, "1");
    p.frequency = 2;
    Push(*e, p);
    e->Reload(11, "1");
    // S(11) = S(10) + 2 pi x 2 / 30, S(10) = 0.1 + 10 x 2 pi x 0.5 / 30.
    const double S = 0.1 + 10 * 2 * kPi * 0.5 / kFps + 2 * kPi * 2 / kFps;
    const Values want = Wiggle4(p, S, Draws(233, 1)[0], Draws(222, 1)[0]);
    ExpectPosition(e->GetSptr("_Position", 11), want.px, want.py);
}

TEST(MxWiggle, V4AtFrequencyZeroHoldsAConstantOffset) {
    Params p;
    p.intensity = 0.4;
    p.frequency = 0;
    p.evolution = 2.0;
    auto e = Make<ET::ETEffect_1_13_4_mxWiggle>("1_13_4", p);
    // With frequency 0 nothing is added, so S stays at the evolution, 2.0, and the offset is the
    // sine of that phase in cycle 0. 1_13_2 would be neutral here.
    const Values want = Wiggle4(p, 2.0, Draws(233, 1)[0], Draws(222, 1)[0]);
    ASSERT_GT(std::abs(want.py), 0.01);
    // Covers the first frame, its neighbour, a frame after a gap and the one following it; all of
    // them must give the same phase.
    for (int n : {0, 1, 30, 31}) {
        e->Reload(n, "1");
        ExpectPosition(e->GetSptr("_Position", n), want.px, want.py);
    }
}

TEST(MxWiggle, V4KeepsItsGeneratorsWhenTheSeedLevelChangesLater) {
    // Frequency 1 at 30 fps: frames 0 ... 30 cross from cycle 0 into cycle 1 (S(30) = 0.1 + 2 pi).
    Params p;
    p.intensity = 0.4;
    p.frequency = 1;
    p.evolution = 0.1;
    auto e = Make<ET::ETEffect_1_13_4_mxWiggle>("1_13_4", p);
    // Creates both generators while the seed level is still 0, which fixes their seeds at 233 and
    // 222.
    e->Reload(0, "1");
    p.randomLevel = 3;  // would be seeds 30233 and 30222 in a fresh instance
    Push(*e, p);
    for (int n = 1; n <= 30; ++n) e->Reload(n, "1");
    const double S = 0.1 + 30 * 2 * kPi / kFps;
    // Index 1 is the second draw: cycle 0 used one draw for all its frames, and cycle 1 takes the
    // next from the same streams.
    const Values want = Wiggle4(p, S, Draws(233, 2)[1], Draws(222, 2)[1]);
    ExpectPosition(e->GetSptr("_Position", 30), want.px, want.py);
}

// ---- the refusal to draw ------------------------------------------------------------------------

TEST(MxWiggle, V3AndV4RefuseToDraw) {
    // 1_13_2 is not in the list because its class declares no DoBlit of its own.
    for (const char* key : {"1_13_3", "1_13_4"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        auto out = MakeTarget(8, 8);
        try {
            e->DoBlit(0, 0, out, 0);
            // Reached only when DoBlit returns normally; without it a call that did not throw
            // would pass unnoticed.
            ADD_FAILURE() << "DoBlit drew";
        } catch (const std::exception& ex) {
            EXPECT_STREQ(ex.what(), "多变换效果，不能使用DoBlit");
        }
    }
}

}  // namespace
}  // namespace mx_wiggle_test
