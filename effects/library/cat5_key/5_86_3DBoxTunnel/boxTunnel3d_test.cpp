// The 3D box tunnel 5_86_0: schema, the integrated evolution, the moving frames and a 128 x 128 render.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_86_3DBoxTunnel/ET3DBoxTunnelEffect.h"
#include "effects/library/cat5_key/testing/Boxes3DTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace box_tunnel3d_test {
namespace {

using namespace efftest;
using namespace boxtest;
using cat5test::SetFrame;
using cat5test::SetVector;
using ET::ETParamType;


// Parameterised by KeySpec, so a further key needs only another value in the list below.
class BoxTunnel3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(BoxTunnel3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Defaults are compared in their normalised form, not as the schema writes them: "1.0" is expected
// as "1", "0, 0, 0, 0" gains parentheses, a colour gains RGBA, and the empty input default reads
// "null". The row order matches the schema's table.
INSTANTIATE_TEST_SUITE_P(
    BoxTunnel3D, BoxTunnel3DSchema,
    ::testing::Values(
        KeySpec{"5_86_0", &ET::ETEffect_5_86_0_3DBoxTunnel::GetEffectDescription, "<5_86_0>[3D 柱子隧道]", 20240903,
                {{"_InputTex", ETParamType::RetainInput, "null", ""},
                 {"_ColorA", ETParamType::Color, "RGBA(0.15, 0.56, 0.65, 1)", "模型颜色"},
                 {"_Strength", ETParamType::Double, "1", "亮度", Style::Slider, 0, 2},
                 {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                 {"_Width", ETParamType::Double, "0.05", "宽度", Style::Slider, 0.01, 1},
                 {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 10},
                 {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 1000},
                 {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
                 {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                 {"_Angle1", ETParamType::Double, "180", "角度（隐藏）", Style::Slider, -360, 360},
                 {"_Fade", ETParamType::Double, "0.3", "雾", Style::Slider, 0, 4},
                 {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"},
                 {"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, kOnOff}}}),
    KeySpecName);

// ---- box tunnel ------------------------------------------------------------------------------------

TEST(BoxTunnel, EvolutionIsTheIntegratedSpeedPlusThePhase) {
    struct Case {
        double phase;
        std::int64_t frame;
        double evolution;
    };
    // Constant speed 1 at 30 fps: frame n gives n / 30, plus the phase.
    const Case cases[] = {{0, 0, 0}, {0, 30, 1}, {5, 30, 6}, {0, 15, 0.5}};
    // The cases separate the two terms: frame 0 without phase must give 0, frames 15 and 30 test
    // the sum alone, and phase 5 at frame 30 tests that both are added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        auto e = MakeLoaded("5_86_0");
        SetDouble(*e, "_Phase", c.phase);
        SetFrameWithKeyFrames(*e, 30, c.frame, "_Speed", ConstantKeyFrames(1.0, 40));
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        // "_Mode" keeps its default 1, so the tunnel is drawn at 16 x 1.25 = 20 pixels a side and
        // then copied to the target.
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].pass, 1);  // pass 1 into the 20 x 20 supersampling temporary
        EXPECT_EQ(rec[0].target.width, 20);
        EXPECT_TRUE(rec[1].isCopy());
        EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
    }
}

TEST(BoxTunnel, AKeyframedSpeedAccumulatesTheEarlierFrames) {
    // Speed i / 15 at frame i (0 to 2 over 30 frames): at frame n the sum of i / 15 / 30, i < n.
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    // Frame 30 is included although the sum for n = 30 stops at frame 29; its speed of 2 must not
    // be counted.
    for (int i = 0; i <= 30; ++i) (*speeds)[i] = i / 15.0;
    auto e = MakeLoaded("5_86_0");
    // With supersampling off there is a single draw, straight into the target, so the size below
    // is read from that one.
    SetInt(*e, "_Mode", 0);
    SetDouble(*e, "_Scale", 0.5);
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    // One effect serves all three frames, so a total left over from the previous frame would make
    // the later ones fail.
    for (std::int64_t n : {10, 20, 30}) {
        SCOPED_TRACE(n);
        SetFrameWithKeyFrames(*e, 30, n, "_Speed", speeds);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 1);
        // The sum of i for i < n is n (n - 1) / 2; dividing by 15 gives speeds and by 30 gives
        // seconds. That is 45 / 450 = 0.1 at n = 10 and 435 / 450 = 0.967 at n = 30, where the
        // continuous integral would be 1, so the test tells the two apart.
        const double want = static_cast<double>(n) * static_cast<double>(n - 1) / 2.0 / 15.0 / 30.0;
        EXPECT_NEAR(rec[0].Float("_Evolution"), want, 1e-5);
        ExpectVector(rec[0].Vector("_Size"), {0.5f, 0.5f, 0.5f, 0.5f});
    }
}

// Renders the same frame with two phases over a plain blue layer, so that a pixel which is not
// pure blue belongs to the tunnel and a difference between the images comes from the evolution.
TEST(BoxTunnel, FramesMoveWithTheEvolutionOverTheLayer) {
    const Image layer = MakeImage(32, 32, [](int, int) -> std::array<int, 4> { return {0, 0, 255, 255}; });
    auto render = [&](double phase) {
        auto e = MakeLoaded("5_86_0");
        SetInt(*e, "_Mode", 0);
        SetDouble(*e, "_Phase", phase);
        // At frame 0 the integrated speed is 0, which leaves the phase as the whole evolution.
        SetFrame(*e, 30, 0);
        return RenderRoot(*e, layer, 96, 96);
    };
    const Image a = render(0), b = render(0.5);
    int tunnel = 0, changed = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            // The layer's blue is 255; the margin down to 250 keeps small rounding differences
            // from counting as pillars.
            tunnel += a.at(x, y, 2) < 250;  // pillar colour over the blue layer
            // A pixel counts once even when both channels differ. The layer has no red or green,
            // so a change in them comes from the pillars.
            changed += a.at(x, y, 0) != b.at(x, y, 0) || a.at(x, y, 1) != b.at(x, y, 1);
        }
    // The bounds are loose on purpose of layout: more than 184 of the 9216 pixels must show
    // pillars and more than 92 must change.
    EXPECT_GT(tunnel, 96 * 96 / 50);
    EXPECT_GT(changed, 96 * 96 / 100);
    // The layer shows where no pillar is: the centre looks down the tunnel.
    EXPECT_EQ(a.at(48, 48, 2), 255);
    // Blue alone could also be 255 under a bright pillar; zero red as well shows the layer's own
    // colour.
    EXPECT_EQ(a.at(48, 48, 0), 0);
}

TEST(Boxes3D, BoxTunnelRendersA128Fixture) { ExpectRendersA128Fixture("5_86_0", true); }

}  // namespace
}  // namespace box_tunnel3d_test
