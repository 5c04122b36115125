// The swing generator 1_10_1: schema, the resting cases, the angle and depth swings against the
// wave formulas by hand (period b = fps / f frames, angle = (p x fps + n + b x shift) / b x 2 pi),
// the per-frame records, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/generators/1_10_mxSwing/ETEffect_1_10_1_mxSwing.h"
#include "support/EffectFamilyTestSupport.h"

namespace mx_swing_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Swing = ET::ETEffect_1_10_1_mxSwing;

// Expected values are computed in double precision, independently of the single-precision
// constants the generator uses.
constexpr double kPi = std::numbers::pi;
// Single-precision inputs and trigonometry: agreement to a few single-precision steps.
constexpr double kTol = 2e-6;

// The default preview is deliberately not square: its ratio of 4/3 makes a missing or inverted
// ratio visible in the y component.
void SetFrame(ET::ETEffect& e, std::int32_t fps, int w = 64, int h = 48) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.PreviewSize = orvik::Vector2Int(w, h);
    e.SetFPSParameter(ctx);
}

// The frame rate and preview have to be set before the first Reload, because ComputeOneFrame reads
// both; with a frame rate of 0 the swing rests.
std::shared_ptr<Swing> MakeSwing(std::int32_t fps = 30, int w = 64, int h = 48) {
    auto e = MakeLoadedAs<Swing>("1_10_1");
    SetFrame(*e, fps, w, h);
    return e;
}

// The defaults equal those of the schema, so a test names only what it changes. Designated
// initializers must follow the declaration order, so moving a field here breaks the calls that use
// them.
struct SwingParams {
    int mode = 0;
    double degree = 0, frequency = 1, intensity = 1;
    int loop = 0;
    double phase = 0;
};

// Writes all six parameters, so nothing from an earlier call remains. The phase goes to the
// parameter "_Position", which shares its name with the output record but is a separate value.
void Apply(Swing& e, const SwingParams& p) {
    SetInt(e, "_Mode", p.mode);
    SetDouble(e, "_Degree", p.degree);
    SetDouble(e, "_Frequency", p.frequency);
    SetDouble(e, "_Intensity", p.intensity);
    SetInt(e, "_Loop", p.loop);
    SetDouble(e, "_Position", p.phase);
}

// Returns a copy, so a value taken before a second Reload can be compared with the record
// afterwards. A null record becomes an exception with a readable message instead of a null
// dereference; a frame never reloaded already throws inside GetSptr.
ET::ETVector4Entity Value(Modrel::IMdSptrEffect& g, const std::string& type, std::int32_t n) {
    const auto r = g.GetSptr(type, n);
    if (!r) throw std::runtime_error("no " + type + " record for frame " + std::to_string(n));
    return r->pkgValue_Vector4;
}

// A tolerance of 0 demands equal values, which suits the neutral results that involve no
// trigonometry. A NaN component fails at any tolerance, because the comparison with it is false.
void ExpectVector(const ET::ETVector4Entity& v, double x, double y, double z, double w, double tol = kTol) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
    EXPECT_NEAR(v.w, w, tol);
}

// ---- schema ---------------------------------------------------------------------------------------

TEST(MxSwing, SchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_10_1",
                   &Swing::GetEffectDescription,
                   "<1_10_1>[MX][多变换-摆动]",
                   20221012,
                   {
                       {"_Mode", ETParamType::Int, "0", "方向", Style::List, 0, 0, {{"角", "0"}, {"深度", "1"}, {"轨道", "2"}}},
                       {"_Degree", ETParamType::Double, "0", "角度", Style::Slider, 0, 360},
                       {"_Frequency", ETParamType::Double, "1", "频率", Style::Slider, 0.01, 10},
                       {"_Intensity", ETParamType::Double, "1", "大小", Style::Slider, 0, 20},
                       {"_Loop", ETParamType::Int, "0", "波", Style::List, 0, 0, {{"正弦", "0"}, {"三角形", "1"}}},
                       {"_Position", ETParamType::Double, "0", "相位", Style::Slider, 0, 360},
                   }});
}

// ---- the triangle wave ----------------------------------------------------------------------------

TEST(MxSwing, TriangleOfAnAngleRunsZeroOneMinusOneZero) {
    struct Case {
        double gama, expected;
    };
    // Covers each breakpoint and the middle of each line. The angles pi/2 and 3 pi/2, narrowed to
    // float, equal the breakpoint constants and so enter the branch that starts there; 2 pi is the
    // end of the last line and must come back to 0.
    const std::vector<Case> cases = {
        {0.0, 0.0},          {kPi / 4, 0.5},   {kPi / 2, 1.0},       {3 * kPi / 4, 0.5}, {kPi, 0.0},
        {5 * kPi / 4, -0.5}, {3 * kPi / 2, -1.0}, {7 * kPi / 4, -0.5}, {2 * kPi, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Swing::Mathf_Triangle(static_cast<float>(c.gama)), c.expected, kTol) << "angle " << c.gama;
}

// ---- resting cases --------------------------------------------------------------------------------

TEST(MxSwing, InactiveSwingYieldsNeutralValuesWithoutLookingAtTheLoop) {
    // Loops 5 and -1 would throw if the wave were evaluated, so a Reload that does not throw shows
    // that it was skipped. Modes 3 and -1 have a positive intensity and frequency and rest only
    // because no swing part matches them.
    const std::vector<SwingParams> cases = {
        {.mode = 0, .intensity = 0, .loop = 5},   {.mode = 1, .intensity = 0, .loop = 5},
        {.mode = 2, .intensity = 0, .loop = 5},   {.mode = 2, .frequency = 0, .loop = 5},
        {.mode = 0, .frequency = 0, .loop = -1},  {.mode = 3, .intensity = 20, .loop = 5},
        {.mode = -1, .intensity = 20, .loop = 0},
    };
    for (const SwingParams& p : cases) {
        SCOPED_TRACE("mode " + std::to_string(p.mode) + " f " + std::to_string(p.frequency) + " I " +
                     std::to_string(p.intensity) + " loop " + std::to_string(p.loop));
        auto e = MakeSwing();
        Apply(*e, p);
        // At frequency 1 and 30 fps, frames 7 and 22 lie next to the two peaks of the angle swing
        // (7.5 and 22.5), so a swing left active by mistake could not pass as neutral there.
        for (std::int32_t n : {0, 7, 22}) {
            ASSERT_NO_THROW(e->Reload(n, "1"));
            ExpectVector(Value(*e, "_Position", n), 0, 0, 0, 0, 0);
            ExpectVector(Value(*e, "_Scale", n), 1, 1, 1, 1, 0);
        }
    }
}

// ---- the angle swing ------------------------------------------------------------------------------

TEST(MxSwing, AngleSwingMovesAlongTheDegreeAQuarterPeriodIn) {
    // f = 1.5 at 30 fps: a period of 20 frames, a quarter of 5. I = 10, D = 30 degrees,
    // a 64 x 48 preview (width / height = 4 / 3).
    auto e = MakeSwing(30, 64, 48);
    Apply(*e, {.mode = 0, .degree = 30, .frequency = 1.5, .intensity = 10, .loop = 0});
    const double c = std::cos(30 * kPi / 180), s = std::sin(30 * kPi / 180);
    // Frame 20 is one full period in, so it also checks that the angle wraps back to the start.
    for (std::int32_t n = 0; n <= 20; ++n) {
        e->Reload(n, "1");
        const double w = std::sin(n / 20.0 * 2 * kPi);
        SCOPED_TRACE("frame " + std::to_string(n));
        ExpectVector(Value(*e, "_Position", n), c * w * 0.1, s * (4.0 / 3.0) * w * 0.1, 0, 0);
        ExpectVector(Value(*e, "_Scale", n), 1, 1, 1, 1, 0);
    }
    // Frame 0 rests, frame 5 is the peak: (0.01 I cos D, 0.01 I sin D x width / height, 0).
    ExpectVector(Value(*e, "_Position", 0), 0, 0, 0, 0);
    // In numbers this is about (0.0866, 0.0667): the y part is 0.1 x 0.5 stretched by 4/3.
    ExpectVector(Value(*e, "_Position", 5), 0.1 * c, 0.1 * s * 4.0 / 3.0, 0, 0);
}

TEST(MxSwing, PhaseShiftsTheWaveBySecondsAndTheTriangleIsLinear) {
    struct Case {
        int loop;
        double phase;  // seconds
        std::int32_t frame;
        double wave;   // by hand
    };
    // f = 1.5 at 30 fps (20 frames a period); D = 90: the swing runs along y only.
    const std::vector<Case> cases = {
        {0, 0.0, 10, 0.0},      // half a period: back through the rest
        {0, 0.0, 15, -1.0},     // three quarters: the far side
        {0, 0.5, 0, -1.0},      // 0.5 s = 15 frames ahead
        {0, 0.5, 5, 0.0},
        {1, 0.0, 0, 0.0},       // triangle: 0 -> 1 over the first quarter, linearly
        {1, 0.0, 2, 0.4},
        {1, 0.0, 5, 1.0},
        {1, 0.0, 8, 0.4},       // falling: 1 - 2 x (8 - 5) / 10
        {1, 0.0, 15, -1.0},
        {1, 0.0, 18, -0.4},     // rising back: -1 + (18 - 15) / 5
        {1, 0.5, 2, -0.6},      // 17 frames into the period
    };
    // Each case gets its own generator, so no cached record or parameter carries over from the
    // case before.
    for (const Case& k : cases) {
        SCOPED_TRACE("loop " + std::to_string(k.loop) + " phase " + std::to_string(k.phase) + " frame " +
                     std::to_string(k.frame));
        // A 100 x 50 preview has the ratio 2, which doubles y. For the triangle at frame 2 the
        // wave is 2/5 = 0.4, so y is 2 x 0.4 x 0.1 = 0.08.
        auto e = MakeSwing(30, 100, 50);
        Apply(*e, {.mode = 0, .degree = 90, .frequency = 1.5, .intensity = 10, .loop = k.loop, .phase = k.phase});
        e->Reload(k.frame, "1");
        // x = cos 90 (single precision, about -4.4e-8) x w x 0.1; y = 2 x w x 0.1.
        ExpectVector(Value(*e, "_Position", k.frame), 0, 2 * k.wave * 0.1, 0, 0, 1e-5);
    }
}

// ---- the depth swing ------------------------------------------------------------------------------

TEST(MxSwing, DepthSwingAtTwentyScalesXAndYWithinPointEightAndOnePointTwo) {
    auto e = MakeSwing(30);
    // Frequency stays at its default of 1, so a period is 30 frames and the 61 frames below cover
    // two full periods and the start of a third.
    Apply(*e, {.mode = 1, .intensity = 20});
    // Both start values lie outside the range 0.8 to 1.2, so the first frame replaces them.
    double lowest = 10, highest = -10;
    for (std::int32_t n = 0; n <= 60; ++n) {
        e->Reload(n, "1");
        const auto scale = Value(*e, "_Scale", n);
        // The wave shifted by a quarter of the 30-frame period.
        const double expected = 1 + 0.2 * std::sin((n + 7.5) / 30.0 * 2 * kPi);
        SCOPED_TRACE("frame " + std::to_string(n));
        EXPECT_NEAR(scale.x, expected, kTol);
        EXPECT_NEAR(scale.y, expected, kTol);
        // Compared exactly, since Reload never writes z and w and they keep the neutral 1 from the
        // record's creation.
        EXPECT_EQ(scale.z, 1.0);
        EXPECT_EQ(scale.w, 1.0);
        EXPECT_GE(scale.x, 0.8 - kTol);
        EXPECT_LE(scale.x, 1.2 + kTol);
        lowest = std::min(lowest, scale.x);
        highest = std::max(highest, scale.x);
        ExpectVector(Value(*e, "_Position", n), 0, 0, 0, 0, 0);
    }
    // The quarter shift adds 7.5 frames: frame 0 sits at 7.5 / 30, the top of the sine, and frame
    // 15 at 22.5 / 30, the bottom.
    EXPECT_NEAR(highest, 1.2, kTol);  // frame 0
    EXPECT_NEAR(lowest, 0.8, kTol);   // frame 15
}

TEST(MxSwing, OrbitMovesWithTheWaveAndScalesAQuarterPeriodLater) {
    // f = 1.5 at 30 fps, I = 10, D = 0.
    auto e = MakeSwing(30);
    Apply(*e, {.mode = 2, .frequency = 1.5, .intensity = 10, .loop = 0});
    // All four frames are reloaded before the first check, so the checks also show that later
    // frames leave earlier records alone.
    for (std::int32_t n : {0, 5, 10, 15}) e->Reload(n, "1");
    // position x = 0.1 sin(n / 20 x 2 pi), scale = 1 + 0.1 sin((n + 5) / 20 x 2 pi).
    ExpectVector(Value(*e, "_Position", 0), 0, 0, 0, 0);
    // The scale is already at its peak here, while the position reaches its own only at frame 5.
    // The quarter shift puts frame 0 at 5/20 of the period for the scale and at 0/20 for the
    // position.
    ExpectVector(Value(*e, "_Scale", 0), 1.1, 1.1, 1, 1);
    ExpectVector(Value(*e, "_Position", 5), 0.1, 0, 0, 0);
    ExpectVector(Value(*e, "_Scale", 5), 1, 1, 1, 1);
    ExpectVector(Value(*e, "_Position", 10), 0, 0, 0, 0);
    ExpectVector(Value(*e, "_Scale", 10), 0.9, 0.9, 1, 1);
    ExpectVector(Value(*e, "_Position", 15), -0.1, 0, 0, 0);
    ExpectVector(Value(*e, "_Scale", 15), 1, 1, 1, 1);
}

TEST(MxSwing, ComputedScaleIsUniformButOnlyXAndYReachTheRecord) {
    auto e = MakeSwing(30);
    Apply(*e, {.mode = 1, .intensity = 20});
    // Calling ComputeOneFrame directly shows all four scale components and fills no cache, so the
    // record checked at the end comes from the Reload below.
    const auto values = e->ComputeOneFrame(0);
    ExpectVector(values.at("_Scale").pkgValue_Vector4, 1.2, 1.2, 1.2, 1.2);
    ExpectVector(values.at("_Rotation").pkgValue_Vector4, 0, 0, 0, 0, 0);
    e->Reload(0, "1");
    ExpectVector(Value(*e, "_Scale", 0), 1.2, 1.2, 1, 1);
}

// ---- records --------------------------------------------------------------------------------------

TEST(MxSwing, ReloadingAFrameUpdatesItsRecordInPlaceAndKeepsOtherFrames) {
    auto e = MakeSwing(30);
    Apply(*e, {.mode = 0, .frequency = 1.5, .intensity = 10});
    e->Reload(5, "1");
    e->Reload(6, "1");
    // Holding this pointer keeps the record alive, so an equal address later means the same record
    // and not a new one placed in freed memory.
    const auto first = e->GetSptr("_Position", 5);
    ASSERT_TRUE(first);
    SetDouble(*e, "_Intensity", 20);
    e->Reload(5, "2");
    const auto second = e->GetSptr("_Position", 5);
    EXPECT_EQ(second.get(), first.get());
    // Frame 5 is the peak of the 20-frame period, so x equals 0.01 x 20 = 0.2; the old intensity
    // of 10 would give 0.1.
    EXPECT_NEAR(second->pkgValue_Vector4.x, 0.2, kTol);
    // Frame 6 keeps the value of its own Reload: 0.1 sin(6 / 20 x 2 pi).
    EXPECT_NEAR(Value(*e, "_Position", 6).x, 0.1 * std::sin(0.6 * kPi), kTol);
    // Every other field of the record keeps its default.
    EXPECT_EQ(second->pkgTime, 0.0);
    EXPECT_EQ(second->pkgTimeIndex, 0);
    EXPECT_EQ(second->pkgValue_Double, 0.0);
    EXPECT_EQ(second->pkgValue_Int, 0);
}

TEST(MxSwing, RotationAndUnknownTypesAreNull) {
    auto e = MakeSwing(30);
    Apply(*e, {.mode = 2, .intensity = 5});
    // Frame 3 has no record yet, but the type is rejected before the frame lookup, so the result
    // is null and not std::out_of_range.
    EXPECT_EQ(e->GetSptr("_Rotation", 3), nullptr);  // even before any Reload
    e->Reload(3, "1");
    EXPECT_EQ(e->GetSptr("_Rotation", 3), nullptr);
    EXPECT_EQ(e->GetSptr("_Opacity", 3), nullptr);
    EXPECT_EQ(e->GetSptr("", 3), nullptr);
}

TEST(MxSwing, AFrameNeverReloadedFailsNamingEffectTypeAndFrameAndAddsNothing) {
    auto e = MakeSwing(30);
    // One frame is filled first, so the lookup of frame 37 fails because that frame is missing and
    // not because the caches are empty.
    e->Reload(12, "1");
    for (const std::string type : {"_Position", "_Scale"}) {
        try {
            e->GetSptr(type, 37);
            // Reached only when GetSptr returns; without it a call that does not throw would pass
            // unnoticed.
            ADD_FAILURE() << type << ": no exception";
        } catch (const std::out_of_range& ex) {
            const std::string message = ex.what();
            EXPECT_NE(message.find("<1_10_1>"), std::string::npos) << message;
            EXPECT_NE(message.find(type), std::string::npos) << message;
            EXPECT_NE(message.find("37"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(e->cachePosition.count(37), 0u);
    EXPECT_EQ(e->cacheScale.count(37), 0u);
    EXPECT_THROW(e->GetSptr("_Position", 37), std::out_of_range);
    // Still only frame 12. A lookup through the map's index operator would have added an empty
    // record for 37.
    EXPECT_EQ(e->cachePosition.size(), 1u);
}

// ---- failures -------------------------------------------------------------------------------------

TEST(MxSwing, UnknownLoopOfAnActiveSwingThrowsAndLeavesTheCaches) {
    // Mode 0 meets the loop in the angle part, mode 1 in the depth part; mode 2 throws in the
    // angle part, before the depth part runs.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        auto e = MakeSwing(30);
        Apply(*e, {.mode = mode, .frequency = 1.5, .intensity = 10, .loop = 0});
        // A valid loop fills frame 5 first, so there are known values that the failing Reload
        // could spoil.
        e->Reload(5, "1");
        const auto position = Value(*e, "_Position", 5);
        const auto scale = Value(*e, "_Scale", 5);
        SetInt(*e, "_Loop", 2);
        try {
            e->Reload(5, "1");
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& ex) {
            EXPECT_STREQ(ex.what(), "没有实现这种类型!");
        }
        // Frame 6 has no record yet, so this covers the other half of the rule: a failure must not
        // leave a new neutral record behind.
        EXPECT_THROW(e->Reload(6, "1"), std::runtime_error);
        // Frame 5 keeps its values, frame 6 got no record.
        ExpectVector(Value(*e, "_Position", 5), position.x, position.y, position.z, position.w, 0);
        ExpectVector(Value(*e, "_Scale", 5), scale.x, scale.y, scale.z, scale.w, 0);
        EXPECT_EQ(e->cachePosition.count(6), 0u);
        EXPECT_EQ(e->cacheScale.count(6), 0u);
    }
}

// ---- degenerate frame contexts ----------------------------------------------------------------------

TEST(MxSwing, PreviewWithoutHeightSwingsAsASquareInsteadOfNaN) {
    // D = 90, I = 10, a quarter period in: y = 0.1 x 1 (ratio 1) instead of 0 x infinity.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{64, 0}}) {
        // Height 0 would give 0 / 0 for the first preview and 64 / 0 for the second; the height
        // check replaces both with the ratio 1.
        auto e = MakeSwing(30, w, h);
        Apply(*e, {.mode = 0, .degree = 90, .frequency = 1.5, .intensity = 10});
        e->Reload(5, "1");
        const auto p = Value(*e, "_Position", 5);
        EXPECT_NEAR(p.x, 0, kTol);
        EXPECT_NEAR(p.y, 0.1, kTol);
    }
}

TEST(MxSwing, NoFrameRateRestsInsteadOfNaN) {
    auto e = MakeSwing(0);
    // Mode 2 with a positive frequency and intensity would drive both parts, so the frame rate of
    // 0 is the only reason to rest.
    Apply(*e, {.mode = 2, .frequency = 1.5, .intensity = 10});
    for (std::int32_t n : {0, 5}) {
        e->Reload(n, "1");
        ExpectVector(Value(*e, "_Position", n), 0, 0, 0, 0, 0);
        ExpectVector(Value(*e, "_Scale", n), 1, 1, 1, 1, 0);
    }
}

// ---- driven like the transform effect layer drives it -------------------------------------------------

TEST(MxSwing, CreatedByKeyAndDrivenOverTwoSecondsWithItsDefaults) {
    auto effect = MakeLoaded("1_10_1");
    // The two base classes of the generator are unrelated, so getting from one to the other takes
    // a dynamic_cast. The raw pointer is valid only while effect holds the object.
    auto* generator = dynamic_cast<Modrel::IMdSptrEffect*>(effect.get());
    ASSERT_NE(generator, nullptr);
    // No parameter is set after loading, so the expected wave depends on the defaults declared in
    // GetParameters.
    SetFrame(*effect, 30);
    // Defaults: mode 0, D = 0, f = 1, I = 1, sine, phase 0: x = 0.01 sin(n / 30 x 2 pi).
    for (std::int32_t n = 0; n <= 60; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        generator->Reload(n, "0");
        ExpectVector(Value(*generator, "_Position", n), 0.01 * std::sin(n / 30.0 * 2 * kPi), 0, 0, 0);
        ExpectVector(Value(*generator, "_Scale", n), 1, 1, 1, 1, 0);
        EXPECT_EQ(generator->GetSptr("_Rotation", n), nullptr);
    }
}

}  // namespace
}  // namespace mx_swing_test
