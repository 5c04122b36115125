// Sun grid 5_93_0: schema; the two evolutions, each integrated from its own keyframed speed plus
// its own initial value; the horizon parting the sun from the ground; the sun's disc against a
// CPU model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat5_key/5_93_SunGrid/ETEffect_5_93_0_SunGrid.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace sun_grid_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using cat5test::SetColor;
using cat5test::SetVector;

// Recorded draws carry the shader's name, which here equals the class name.
constexpr const char* kShader = "ETEffect_5_93_0_SunGrid";

// The expected defaults are the parsed values, not the texts of the schema: "0.8, 0, 1, 1" reads
// back as "RGBA(0.8, 0, 1, 1)", "1.0" as "1", and the empty default of "_InputTex" as "null".
TEST(SunGrid, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_93_0",
                          &ET::ETEffect_5_93_0_SunGrid::GetEffectDescription,
                          "<5_93_0>[太阳网格]",
                          20240829,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color1", ETParamType::Color, "RGBA(0.8, 0, 1, 1)", "颜色1"},
                           {"_ColorA", ETParamType::Color, "RGBA(0.7, 0.6, 1, 1)", "颜色2"},
                           DoubleSlider("_Scale", "1", "大小", 0, 10),
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
                           {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           DoubleSlider("_Angle", "0", "角度", -360, 360),
                           DoubleSlider("_Speed", "2", "速度", 0, 10),
                           DoubleSlider("_Phase", "0", "初始值", 0, 1000),
                           DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                           {"_Color2", ETParamType::Color, "RGBA(0.3, 0.3, 0.8, 1)", "颜色1"},
                           {"_ColorB", ETParamType::Color, "RGBA(0, 0, 0.2, 1)", "颜色2"},
                           DoubleSlider("_Scale1", "1", "大小", 0, 10),
                           {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
                           {"_Offset1", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           DoubleSlider("_Angle1", "0", "角度", -360, 360),
                           DoubleSlider("_Speed1", "2", "速度", 0, 10),
                           DoubleSlider("_Phase1", "0", "初始值", 0, 1000),
                           DoubleSlider("_Opacity1", "1", "不透明度", 0, 1),
                           DoubleSlider("_BlurSize", "10", "发光", 0, 100),
                           DoubleSlider("_Height", "0.2", "地平线", 0, 1)}});
}

// Frame `frame` of a clip at `fps` whose "_Speed" is `speed` and "_Speed1" is `speed1` at every
// frame up to it.
void SetTwoSpeeds(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, double speed, double speed1) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    // Captures by copy, because the callback is handed over in the context and may be called after
    // this function's arguments are gone.
    ctx.GetAllKeyFramesByParam = [=](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        // The loop includes the frame itself, so frame 0 still gets one entry. A request for
        // another parameter gets an empty map.
        if (asked == "_Speed" || asked == "_Speed1")
            for (std::int64_t i = 0; i <= frame; ++i)
                m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(asked == "_Speed" ? speed : speed1);
        return m;
    };
    e.SetFPSParameter(ctx);
}

TEST(SunGrid, EachEvolutionIntegratesItsOwnSpeedPlusItsOwnPhase) {
    struct Case {
        int fps;
        std::int64_t frame;
        double speed, phase, speed1, phase1, evolution, evolution1;
    };
    // Frame 0 has nothing summed yet and shows the bare phases, 4 and 7. In the fourth case one
    // second at speeds 2 and 6 gives 2 + 1.5 = 3.5 and 6 + 0.25 = 6.25. The two speeds differ in
    // most cases, so swapped helpers or phases would show.
    const Case cases[] = {
        {25, 0, 2, 0, 2, 0, 0, 0},          {25, 0, 3, 4, 9, 7, 4, 7},
        {25, 25, 2, 0, 2, 0, 2, 2},         {25, 25, 2, 1.5, 6, 0.25, 3.5, 6.25},
        {30, 15, 0, 3, 4, 0, 3, 2},         {24, 48, 1, 0, 0.5, 10, 2, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        SCOPED_TRACE(c.speed1);
        auto e = MakeLoaded("5_93_0");
        SetDouble(*e, "_Phase", c.phase);
        SetDouble(*e, "_Phase1", c.phase1);
        SetTwoSpeeds(*e, c.fps, c.frame, c.speed, c.speed1);
        // Made after the loading and the setters, just before the render, so that it holds the
        // draws of this one frame.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        // Stops the test here on a wrong count, since rec[0] below needs an entry.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
        EXPECT_NEAR(rec[0].Float("_Evolution1"), c.evolution1, 1e-5);
    }
}

// With both grid colours equal the ground is one colour: below the horizon every pixel is the
// layer mixed to it by "_Opacity1"; with "_Opacity" 0 the sky is the layer itself.
TEST(SunGrid, HorizonPartsTheSkyFromTheGround) {
    const std::array<int, 4> layer = {200, 120, 40, 255};
    for (double height : {0.2, 0.5, 0.8}) {
        for (double opacity1 : {1.0, 0.5}) {
            SCOPED_TRACE(height);
            SCOPED_TRACE(opacity1);
            auto e = MakeLoaded("5_93_0");
            SetDouble(*e, "_Height", height);
            // Hides the sun, so that the sky can be compared with the bare layer.
            SetDouble(*e, "_Opacity", 0);
            SetDouble(*e, "_Opacity1", opacity1);
            SetColor(*e, "_Color2", orvik::Color(0.1f, 0.9f, 0.5f, 1.0f));
            SetColor(*e, "_ColorB", orvik::Color(0.1f, 0.9f, 0.5f, 1.0f));
            // Both speeds run, yet the expected colours have no evolution in them: moving lines
            // cannot show while the two grid colours are equal.
            SetTwoSpeeds(*e, 25, 7, 2, 3);
            const Image got = RenderRoot(*e, Flat(24, 20, layer));
            const std::array<double, 3> ground = {0.1, 0.9, 0.5};
            for (int y = 0; y < 20; ++y) {
                // The height of the row's centre. Row 0 is the bottom one, at v = 0.025, and so
                // belongs to the ground.
                const double v = (y + 0.5) / 20;
                // Rows are 0.05 high, so this drops just the two rows that touch the horizon,
                // whose centres lie 0.025 from it; for height 0.2 these are v = 0.175 and 0.225.
                if (std::abs(v - height) < 0.03) continue;
                for (int x = 0; x < 24; ++x)
                    for (int ch = 0; ch < 3; ++ch) {
                        // The layer is in bytes and the ground in 0..1, hence the 255. With
                        // opacity 0.5 the red channel goes from 200 halfway to 25.5, which is
                        // 112.75.
                        const double want = v < height ? layer[ch] + (ground[ch] * 255 - layer[ch]) * opacity1 : layer[ch];
                        ASSERT_NEAR(got.at(x, y, ch), want, 1.5) << x << "," << y << " channel " << ch;
                    }
            }
        }
    }
}

// The upper half of the sun has no stripes: at p = ((uv - (0.5, h)) (aspect, 1) - offset)
// turned by -angle, over 0.35 scale stretch, inside the disc it is mix(_Color1, _ColorA,
// 0.5 + 0.5 p.y) at "_Opacity" over the layer; without glow the sky outside the disc is the layer.
TEST(SunGrid, UpperSunFollowsTheDiscModel) {
    struct Case {
        double scale, angle, opacity;
        orvik::Vector4 stretch, offset;
    };
    // The first case is the plain disc. The second turns, stretches and shifts it and makes it
    // part transparent, and the third checks a quarter turn the other way.
    const Case cases[] = {
        {1, 0, 1, {1, 1, 1, 1}, {0, 0, 0, 0}},
        {0.8, 30, 0.7, {1.5, 0.8, 1, 1}, {0.1, 0.15, 0, 0}},
        {1.4, -90, 1, {1, 1, 1, 1}, {-0.2, 0.1, 0, 0}},
    };
    const std::array<int, 4> layer = {20, 40, 60, 255};
    const std::array<double, 3> c1 = {0.8, 0, 1}, ca = {0.7, 0.6, 1};
    const int w = 48, h = 40;
    // The horizon is not set on the effect, so this 0.2 has to match the schema's default of
    // "_Height". The aspect, 48 / 40 = 1.2, keeps the disc round on a wide layer.
    const double horizon = 0.2, aspect = double(w) / h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto e = MakeLoaded("5_93_0");
        SetDouble(*e, "_Scale", c.scale);
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Opacity", c.opacity);
        // Without this the glow would spill past the disc, and the outside check against the bare
        // layer would fail.
        SetDouble(*e, "_BlurSize", 0);
        SetVector(*e, "_Stretch", c.stretch);
        SetVector(*e, "_Offset", c.offset);
        SetTwoSpeeds(*e, 25, 3, 2, 2);
        const Image got = RenderRoot(*e, Flat(w, h, layer));
        const double a = c.angle * M_PI / 180;
        int inside = 0, outside = 0;
        for (int y = 0; y < h; ++y) {
            const double v = (y + 0.5) / h;
            // Leaves out the ground and a margin of 0.03 above the horizon, slightly more than one
            // row of 1/40.
            if (v < horizon + 0.03) continue;
            for (int x = 0; x < w; ++x) {
                // The offset is taken off before the turn and the stretch divides after it, so the
                // offset follows the screen's axes and the stretch the sun's own. In the first
                // case pixel (24, 20) gives q = (0.0125, 0.3125), p = (0.036, 0.893) and d =
                // 0.894, which is inside.
                const double qx = ((x + 0.5) / w - 0.5) * aspect - c.offset.x, qy = v - horizon - c.offset.y;
                const double px = (std::cos(a) * qx + std::sin(a) * qy) / (0.35 * c.scale * c.stretch.x);
                const double py = (-std::sin(a) * qx + std::cos(a) * qy) / (0.35 * c.scale * c.stretch.y);
                const double d = std::hypot(px, py);
                for (int ch = 0; ch < 3; ++ch) {
                    // Pixels with d from 0.95 to 1.05 lie on the rim and are not compared, nor is
                    // the lower half of the disc, where the stripes are.
                    if (d < 0.95 && py > 0.02) {
                        // For p.y = 0.893 the mix is 0.946, so red is 0.8 - 0.1 x 0.946 = 0.705,
                        // about 180 in bytes.
                        const double sun = c1[ch] + (ca[ch] - c1[ch]) * std::clamp(0.5 + 0.5 * py, 0.0, 1.0);
                        EXPECT_NEAR(got.at(x, y, ch), layer[ch] + (sun * 255 - layer[ch]) * c.opacity, 2.0) << x << "," << y;
                        // Counts each pixel once, on its first channel, not three times.
                        inside += ch == 0;
                    } else if (d > 1.05) {
                        EXPECT_NEAR(got.at(x, y, ch), layer[ch], 1.0) << x << "," << y;
                        outside += ch == 0;
                    }
                }
            }
        }
        // Both counts keep the loop from passing without comparing anything, as it would if a case
        // moved the disc out of view.
        EXPECT_GT(inside, 20);
        EXPECT_GT(outside, 20);
    }
}

TEST(SunGrid, RendersBothFixturesAndMovesWithTheEvolutions) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_93_0");
        // Raises the horizon to the middle, so that sun and ground each have half of the height to
        // show their motion in.
        SetDouble(*e, "_Height", 0.5);
        SetTwoSpeeds(*e, 25, 0, 2, 2);
        const Image first = RenderRoot(*e, fixture);  // checks that no temporary is left
        EXPECT_GT(MaxDifference(first, fixture), 100);
        // The same effect goes on to frame 5, where both evolutions have grown from 0 to 2 x 5 /
        // 25 = 0.4; nothing else changes between the two renders.
        SetTwoSpeeds(*e, 25, 5, 2, 2);
        EXPECT_GT(MaxDifference(RenderRoot(*e, fixture), first), 30);
    }
}

}  // namespace
}  // namespace sun_grid_test
