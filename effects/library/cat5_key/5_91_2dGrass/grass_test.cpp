// Grass 5_91_0: schema; the rotation from the angle, the width through the ten-times mapping, the
// progress integrated from the keyframed speed plus the kept initial value; the blades' place,
// colour and coverage.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "effects/library/cat5_key/5_91_2dGrass/ETEffect_5_91_0_2dGrass.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace grass_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using cat5test::SetColor;
using cat5test::SetSpeeds;

constexpr const char* kShader = "ETEffect_5_91_0_2dGrass";

TEST(Grass, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_91_0",
                          &ET::ETEffect_5_91_0_2dGrass::GetEffectDescription,
                          "<5_91_0>[草丛]",
                          20240813,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color", ETParamType::Color, "RGBA(0, 1, 0, 1)", "颜色"},
                           {"_Amount", ETParamType::Int, "50", "数量", Style::Slider, 0, 100},
                           {"_Affect", ETParamType::Vector4, "(0, 0, 0, 0)", "视角"},
                           DoubleSlider("_Width", "1", "粗细", 0.1, 10),
                           DoubleSlider("_Height", "0.5", "高度", 0, 1),
                           DoubleSlider("_Speed", "2", "速度", 0, 10),
                           DoubleSlider("_Phase", "0", "初始值", 0, 1),
                           DoubleSlider("_Brightness", "1", "亮度", 0, 1),
                           DoubleSlider("_Size", "1", "大小", 0, 2),
                           {"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           DoubleSlider("_Angle", "0", "角度", -3600, 3600),
                           DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                           {"_BlendMode", ETParamType::Int, "1", "混合模式", Style::List, 0, 0, {{"正常", "0"}, {"透明", "1"}}},
                           DoubleSlider("_Radian", "0.5", "随机程度", 0, 1)}});
}

std::vector<orvik::gpu::RecordedDraw> Draws(ET::ETEffect& e) {
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, GradientFixture());  // checks that no temporary is left
    return rec.Draws();
}

// "_Rotation" = (cos t, sin -t, -t, angle), t = (angle mod 360) in radians; "_Angle" itself stays.
TEST(Grass, AngleAlsoSetsTheRotation) {
    for (float angle : {0.0f, 90.0f, -30.0f, 450.0f, -725.5f}) {
        SCOPED_TRACE(angle);
        auto e = MakeLoaded("5_91_0");
        SetDouble(*e, "_Angle", angle);
        SetSpeeds(*e, 25, 0, 2, 0);
        const auto draws = Draws(*e);
        ASSERT_EQ(draws.size(), 1u);
        const float t = static_cast<float>(std::fmod(angle, 360.0f) * (M_PI / 180.0));
        const orvik::Vector4 r = draws[0].Vector("_Rotation");
        EXPECT_NEAR(r.x, std::cos(t), 1e-6);
        EXPECT_NEAR(r.y, std::sin(-t), 1e-6);
        EXPECT_NEAR(r.z, -t, 1e-6);
        EXPECT_FLOAT_EQ(r.w, angle);
        EXPECT_FLOAT_EQ(draws[0].Float("_Angle"), angle);
    }
    // The worked case: 90 degrees gives the angle in radians, negated, third, and 90 fourth.
    auto e = MakeLoaded("5_91_0");
    SetDouble(*e, "_Angle", 90);
    SetSpeeds(*e, 25, 0, 2, 0);
    const orvik::Vector4 r = Draws(*e)[0].Vector("_Rotation");
    EXPECT_NEAR(r.z, -1.5707963, 1e-6);
    EXPECT_FLOAT_EQ(r.w, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, -1, 1e-6);
}

// The width w becomes exp(ln 0.1 + (10 w - 1) (ln 10 - ln 0.1) / 99), in single precision.
TEST(Grass, WidthGoesThroughTheTenTimesMapping) {
    struct Case {
        double width, about;
    };
    for (const Case c : {Case{0.1, 0.1}, Case{1.0, 0.152}, Case{5, 0.977}, Case{10, 10}, Case{2.5, 0.3054}}) {
        SCOPED_TRACE(c.width);
        auto e = MakeLoaded("5_91_0");
        SetDouble(*e, "_Width", c.width);
        SetSpeeds(*e, 25, 0, 2, 0);
        const auto draws = Draws(*e);
        ASSERT_EQ(draws.size(), 1u);
        const double want = std::exp(std::log(0.1) + (10 * c.width - 1) * (std::log(10.0) - std::log(0.1)) / 99);
        EXPECT_FLOAT_EQ(draws[0].Float("_Width"), static_cast<float>(want));
        EXPECT_NEAR(draws[0].Float("_Width"), c.about, 5e-4 * c.about + 1e-4);
    }
}

TEST(Grass, ProgressIsTheIntegratedSpeedPlusThePhase) {
    struct Case {
        int fps;
        std::int64_t frame;
        double speed, phase, progress;
    };
    const Case cases[] = {{25, 0, 2, 0, 0},     {25, 0, 9, 0.3, 0.3},   {25, 25, 2, 0, 2},
                          {25, 25, 2, 0.5, 2.5}, {30, 45, 0.4, 1, 1.6},  {60, 1, 3, 0, 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        SCOPED_TRACE(c.phase);
        auto e = MakeLoaded("5_91_0");
        SetDouble(*e, "_Phase", c.phase);
        SetSpeeds(*e, c.fps, c.frame, c.speed, 0);
        const auto draws = Draws(*e);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].shader, kShader);
        EXPECT_EQ(draws[0].pass, 0);
        EXPECT_NEAR(draws[0].Float("_Progress"), c.progress, 1e-5);
        EXPECT_FLOAT_EQ(draws[0].Float("_Phase"), float(c.phase));
    }
}

// Transparent mode: the blades stand on the bottom edge (on the top one when turned by 180
// degrees), no taller than height x size; a blade pixel is the colour times the brightness times
// 0.5 .. 1, at the opacity.
TEST(Grass, BladesStandOnTheEdgeWithTheirColourAndCoverage) {
    struct Case {
        double angle, height, size, brightness, opacity;
        bool fromTop;
    };
    const Case cases[] = {
        {0, 0.5, 1, 1, 1, false},
        {0, 0.8, 0.5, 0.6, 0.5, false},
        {180, 0.5, 1, 1, 0.8, true},
        {-180, 0.3, 2, 1, 1, true},
    };
    const int w = 64, h = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SCOPED_TRACE(c.height);
        auto e = MakeLoaded("5_91_0");
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Height", c.height);
        SetDouble(*e, "_Size", c.size);
        SetDouble(*e, "_Brightness", c.brightness);
        SetDouble(*e, "_Opacity", c.opacity);
        SetDouble(*e, "_Width", 5);
        SetInt(*e, "_Amount", 10);
        SetColor(*e, "_Color", orvik::Color(0.2f, 1.0f, 0.4f, 1.0f));
        SetSpeeds(*e, 25, 4, 2, 0);
        const Image got = RenderRoot(*e, Flat(w, h, {200, 30, 30, 255}));
        const double tallest = c.height * c.size;
        int blades = 0;
        for (int y = 0; y < h; ++y) {
            const double up = c.fromTop ? 1 - (y + 0.5) / h : (y + 0.5) / h;  // from the blades' root edge
            for (int x = 0; x < w; ++x) {
                const int a = got.at(x, y, 3);
                if (up > tallest + 0.5 / h) {
                    ASSERT_EQ(a, 0) << x << "," << y;
                    continue;
                }
                if (a == 0) {
                    EXPECT_EQ(got.at(x, y, 1), 0);
                    continue;
                }
                ++blades;
                EXPECT_NEAR(a, c.opacity * 255, 1.0);
                const double g = got.at(x, y, 1) / 255.0 / c.brightness;  // 0.5 .. 1 of the colour
                EXPECT_GE(g, 0.5 - 0.01);
                EXPECT_LE(g, 1.0 + 0.01);
                EXPECT_NEAR(got.at(x, y, 0), 0.2 * g * c.brightness * 255, 1.5);
                EXPECT_NEAR(got.at(x, y, 2), 0.4 * g * c.brightness * 255, 1.5);
            }
        }
        EXPECT_GT(blades, 40);
    }
}

// Normal mode lays the blades over the layer; with no blades (amount 0) the layer stays as it is.
TEST(Grass, NormalModeKeepsTheLayerAroundTheBlades) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_91_0");
        SetInt(*e, "_BlendMode", 0);
        SetDouble(*e, "_Width", 10);
        SetInt(*e, "_Amount", 4);
        SetSpeeds(*e, 25, 0, 2, 0);
        const Image with = RenderRoot(*e, fixture);
        EXPECT_GT(MaxDifference(with, fixture), 100);
        // The upper half (above the tallest blade, height 0.5) is the layer.
        for (int y = fixture.h / 2 + 1; y < fixture.h; ++y)
            for (int x = 0; x < fixture.w; ++x)
                for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(with.at(x, y, ch), fixture.at(x, y, ch)) << x << "," << y;
        SetInt(*e, "_Amount", 0);
        EXPECT_EQ(MaxDifference(RenderRoot(*e, fixture), fixture), 0);
    }
}

}  // namespace
}  // namespace grass_test
