// The swing rotation 1_31_0: schema, the sine and triangle waves against hand-computed angles,
// the angle 0 of other waves and of the triangle before its start, the phase alone without a frame
// rate, and the one-frame answers.
//
// u = 2 f t + 2 phase half swings; mid = (a1 + a2) / 2, swing = a2 - mid.
// Sine: mid + sin(u pi / 2) swing. Triangle, g = frac(u), h = floor(u) mod 4: mid + g swing,
// a2 - g swing, mid - g swing, a1 + g swing for h = 0 .. 3; 0 for a negative u.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/generators/1_31_Swing/ETEffect_1_31_0_Swing.h"
#include "support/EffectFamilyTestSupport.h"

namespace swing_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Swing = ET::ETEffect_1_31_0_Swing;

void SetSwingContext(ET::ETEffect& e, std::int32_t fps, std::int64_t totalFrame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.TotalFrame = totalFrame;
    ctx.ClipEndIndex = totalFrame;
    ctx.PreviewSize = orvik::Vector2Int(64, 36);
    e.SetFPSParameter(ctx);
}

// The rotation record after Reload(n).
ET::ETVector4Entity RotationAt(Swing& fx, std::int32_t n) {
    fx.Reload(n, "1");
    auto record = fx.GetSptr("_Rotation", n);
    if (!record) throw std::runtime_error("no rotation for frame " + std::to_string(n));
    return record->pkgValue_Vector4;
}

TEST(Swing_1_31_0, KeyClassDescriptionVersionAndParameters) {
    ExpectKeySpec(KeySpec{"1_31_0",
                          &Swing::GetEffectDescription,
                          "<1_31_0>[MX][多变换-摇摆Swing]",
                          20221012,
                          {
                              {"_Frequency", ETParamType::Double, "2", "频率", Style::Slider, 0.1, 16},
                              {"_Angle", ETParamType::Double, "-30", "角1", Style::Slider, -180, 180},
                              {"_Angle1", ETParamType::Double, "30", "角2", Style::Slider, -180, 180},
                              {"_Phase", ETParamType::Double, "0", "相位", Style::Slider, 0, 2},
                              {"_Wave", ETParamType::Int, "0", "波形", Style::Slider, 0, 1},
                          }});
}

struct SwingCase {
    const char* name;
    std::int32_t wave;
    double frequency, a1, a2, phase;
    std::int32_t fps, frame;
    double angle;
};

TEST(Swing_1_31_0, TheAngleFollowsTheChosenWave) {
    const std::vector<SwingCase> cases = {
        // Defaults: -30 .. 30, 2 per second, sine. A full swing takes 1 s.
        {"defaults at frame 0", 0, 2, -30, 30, 0, 60, 0, 0.0},
        {"defaults at 0.25 s", 0, 2, -30, 30, 0, 60, 15, 30.0},
        {"defaults at 0.5 s", 0, 2, -30, 30, 0, 60, 30, 0.0},
        {"defaults at 0.75 s", 0, 2, -30, 30, 0, 60, 45, -30.0},
        {"defaults at 1 s", 0, 2, -30, 30, 0, 60, 60, 0.0},
        // 1/12 s at 2 per second: u = 1/3, sin(pi / 6) = 0.5.
        {"sine at u = 1/3", 0, 2, -30, 30, 0, 24, 2, 15.0},
        // 10 .. 50: mid 30, swing 20.
        {"sine, phase half a swing", 0, 2, 10, 50, 0.5, 30, 0, 50.0},
        {"sine, phase 1.5", 0, 2, 10, 50, 1.5, 30, 0, 10.0},
        {"sine, negative phase", 0, 2, 10, 50, -0.5, 30, 0, 10.0},
        // Triangle with the defaults, u = 2.5: mid - 0.5 swing.
        {"triangle, u = 2.5", 1, 2, -30, 30, 1.25, 30, 0, -15.0},
        {"triangle, u = 0 (mid)", 1, 2, 10, 50, 0, 30, 0, 30.0},
        {"triangle, u = 0.5", 1, 2, 10, 50, 0.25, 30, 0, 40.0},
        {"triangle, u = 1 (a2)", 1, 2, 10, 50, 0.5, 30, 0, 50.0},
        {"triangle, u = 1.5", 1, 2, 10, 50, 0.75, 30, 0, 40.0},
        {"triangle, u = 2.5", 1, 2, 10, 50, 1.25, 30, 0, 20.0},
        {"triangle, u = 3 (a1)", 1, 2, 10, 50, 1.5, 30, 0, 10.0},
        {"triangle, u = 3.5", 1, 2, 10, 50, 1.75, 30, 0, 20.0},
        // 1.125 s at 2 per second: u = 4.5, the second swing, h = 0.
        {"triangle, second swing u = 4.5", 1, 2, 10, 50, 0, 8, 9, 40.0},
        // 0.1 per second, 5 s: u = 1 (a2).
        {"triangle, slow", 1, 0.1, -90, 90, 0, 30, 150, 90.0},
        // Before its start the triangle gives 0 (not mid).
        {"triangle, negative u", 1, 2, 10, 50, -0.25, 30, 0, 0.0},
        // Other waves: 0 on every frame.
        {"wave 2", 2, 2, 10, 50, 0.5, 30, 7, 0.0},
        {"wave -1", -1, 2, 10, 50, 0.5, 30, 7, 0.0},
        // Frequency 0 holds the layer where its phase puts it (sine u = 1, triangle u = 0.5).
        {"sine, frequency 0", 0, 0, 10, 50, 0.5, 30, 40, 50.0},
        {"triangle, frequency 0", 1, 0, 10, 50, 0.25, 30, 40, 40.0},
        // Without a frame rate no time passes: every frame is at its phase (the frame time 1 / 0
        // must not turn the angle into NaN).
        {"sine, frame rate 0 at frame 0", 0, 2, -30, 30, 0, 0, 0, 0.0},
        {"sine, frame rate 0 at frame 9", 0, 2, 10, 50, 0.5, 0, 9, 50.0},
        {"triangle, frame rate 0 at frame 9", 1, 2, 10, 50, 0.25, 0, 9, 40.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fx = MakeLoadedAs<Swing>("1_31_0");
        SetSwingContext(*fx, c.fps, 1000);
        SetDouble(*fx, "_Frequency", c.frequency);
        SetDouble(*fx, "_Angle", c.a1);
        SetDouble(*fx, "_Angle1", c.a2);
        SetDouble(*fx, "_Phase", c.phase);
        SetInt(*fx, "_Wave", c.wave);
        EXPECT_NEAR(fx->calculateSinglFrameAngle(c.frame), c.angle, 1e-9);
        const auto r = RotationAt(*fx, c.frame);
        EXPECT_NEAR(r.z, c.angle, 1e-9);
        EXPECT_EQ(r.x, 0.0);
        EXPECT_EQ(r.y, 0.0);
        EXPECT_EQ(r.w, 0.0);
    }
}

TEST(Swing_1_31_0, BothWavesRepeatAfterTwoOverTheFrequencySeconds) {
    for (std::int32_t wave : {0, 1}) {
        auto fx = MakeLoadedAs<Swing>("1_31_0");
        SetSwingContext(*fx, 30, 1000);
        SetDouble(*fx, "_Frequency", 1.5);  // 2 / 1.5 s = 40 frames
        SetDouble(*fx, "_Phase", 0.3);
        SetInt(*fx, "_Wave", wave);
        double low = 1e9, high = -1e9;
        for (std::int32_t n = 0; n < 40; ++n) {
            const double a = fx->calculateSinglFrameAngle(n);
            EXPECT_NEAR(fx->calculateSinglFrameAngle(n + 40), a, 1e-9) << "wave " << wave << " frame " << n;
            EXPECT_GE(a, -30.0 - 1e-9);
            EXPECT_LE(a, 30.0 + 1e-9);
            low = std::min(low, a);
            high = std::max(high, a);
        }
        // The swing reaches close to both angles within one period.
        EXPECT_LT(low, -28.0) << wave;
        EXPECT_GT(high, 28.0) << wave;
    }
}

TEST(Swing_1_31_0, TheLastReloadAnswersForEveryFrameAndOnlyForRotation) {
    auto fx = MakeLoadedAs<Swing>("1_31_0");
    SetSwingContext(*fx, 60, 100);
    for (const char* type : {"_Position", "_Scale", "_Rotation"}) EXPECT_EQ(fx->GetSptr(type, 0), nullptr) << type;
    fx->Reload(15, "1");
    auto at15 = fx->GetSptr("_Rotation", 15);
    ASSERT_TRUE(at15);
    EXPECT_NEAR(at15->pkgValue_Vector4.z, 30.0, 1e-9);
    EXPECT_EQ(fx->GetSptr("_Rotation", 37), at15);  // the frame argument is ignored
    EXPECT_EQ(fx->GetSptr("_Position", 15), nullptr);
    EXPECT_EQ(fx->GetSptr("_Scale", 15), nullptr);
    EXPECT_EQ(at15->pkgTime, 0.0);
    EXPECT_EQ(at15->pkgValue_Double, 0.0);
    fx->Reload(45, "1");
    EXPECT_NEAR(fx->GetSptr("_Rotation", 15)->pkgValue_Vector4.z, -30.0, 1e-9);
    EXPECT_NEAR(at15->pkgValue_Vector4.z, 30.0, 1e-9);  // the old record was not changed
}

TEST(Swing_1_31_0, DrivenByKeyOverTwoSecondsAtThirtyFps) {
    auto effect = MakeLoaded("1_31_0");
    auto* fx = dynamic_cast<Modrel::IMdSptrEffect*>(effect.get());
    ASSERT_NE(fx, nullptr);
    SetSwingContext(*effect, 30, 61);
    for (std::int32_t n = 0; n <= 60; ++n) {
        fx->Reload(n, "3");
        EXPECT_EQ(fx->GetSptr("_Position", n), nullptr) << n;
        EXPECT_EQ(fx->GetSptr("_Scale", n), nullptr) << n;
        auto r = fx->GetSptr("_Rotation", n);
        ASSERT_TRUE(r) << n;
        // Defaults: 30 sin(u pi / 2) with u = 2 x 2 x n / 30.
        EXPECT_NEAR(r->pkgValue_Vector4.z, 30.0 * std::sin(4.0 * n / 30.0 * std::numbers::pi / 2.0), 1e-9) << n;
    }
}

}  // namespace
}  // namespace swing_test
