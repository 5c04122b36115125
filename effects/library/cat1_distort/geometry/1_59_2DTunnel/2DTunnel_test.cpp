// Grid tunnel 1_59_0: schema, the progress at a constant speed ("_TimeDate"), the tunnel alone or
// laid over the layer through the blend child (passes, temporaries, pixels), and the line grid
// against hand-computed points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/library/cat1_distort/testing/BendTestSupport.h"
#include "effects/library/cat1_distort/geometry/1_59_2DTunnel/ETEffect_1_59_0_2DTunnel.h"

namespace tunnel_2d_test {
namespace {

using namespace bendtest;
using ET::ETParamType;
using GridTunnel = ET::ETEffect_1_59_0_2DTunnel;

const std::string kShader = "ETEffect_1_59_0_2DTunnel";

class GridTunnelSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GridTunnelSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    GridTunnel, GridTunnelSchema,
    ::testing::Values(KeySpec{
        "1_59_0", &GridTunnel::GetEffectDescription, "<1_59_0>[网格隧道]", 20240104,
        {{"_InputTex", ETParamType::RetainInput, "null", ""},
         {"_Color1", ETParamType::Color, "RGBA(0, 0, 0, 0)", "背景色"},
         {"_Color2", ETParamType::Color, "RGBA(0, 1, 1, 1)", "颜色"},
         {"_Auto", ETParamType::Int, "1", "自动进度", Style::Slider, 0, 1},
         {"_Mode", ETParamType::Int, "0", "正弦", Style::Slider, 0, 1},
         {"_Progress", ETParamType::Double, "1", "初始值", Style::Slider, -100, 100},
         {"_Speed", ETParamType::Double, "0.4", "速度", Style::Slider, 0, 100},
         {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
         {"_Sharpen", ETParamType::Double, "2.5", "锐化", Style::Slider, 0, 100},
         {"_Width", ETParamType::Double, "0.12", "宽度", Style::Slider, 0, 100},
         {"_Amount", ETParamType::Double, "5", "数量", Style::Slider, 0, 50},
         {"_Radius", ETParamType::Double, "0.25", "圆形", Style::Slider, 0, 100},
         {"_Angle", ETParamType::Double, "1.2", "旋涡", Style::Slider, 0, 100},
         {"_PositionZ", ETParamType::Double, "0", "深度", Style::Slider, 0, 100},
         {"_Factor", ETParamType::Vector4, "(4, 4, 0, 0)", "因素"},
         {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.1, 50},
         {"_Rotation", ETParamType::Double, "0", "角度", Style::Slider, 0, 360},
         {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
         {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
         {"_Brightness", ETParamType::Double, "2", "亮度", Style::Slider, 1, 3},
         {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
          {{"透明", "-1"}, {"正常", "0"}, {"正片叠底", "11"}, {"滤色", "22"}, {"相加", "20"}, {"柔光", "31"}}}}}),
    KeySpecName);

struct TimeCase {
    int autoProgress;
    double progress, speed;
    int fps;
    std::int64_t frame;
    double want;
};

TEST(GridTunnel, TimeDateAdvancesAtTheSpeedFromTheProgress) {
    const TimeCase cases[] = {
        {1, 1.0, 0.4, 25, 50, 1.8},    // 1 + 0.4 · 2
        {1, 1.0, 0.4, 25, 0, 1.0},
        {0, 3.5, 0.4, 25, 40, 3.5},    // no auto progress: the progress itself
        {0, -7.25, 9.0, 30, 300, -7.25},
        {1, -2.0, 1.5, 30, 45, 0.25},  // -2 + 1.5 · 1.5
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " auto " + std::to_string(c.autoProgress));
        auto e = MakeLoaded("1_59_0");
        e->SetFPSParameter(Frame(c.frame, c.fps));
        SetInt(*e, "_Auto", c.autoProgress);
        SetDouble(*e, "_Progress", c.progress);
        SetDouble(*e, "_Speed", c.speed);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SmoothGradient());
        const auto draws = rec.DrawsOf(kShader);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(draws[0].Float("_TimeDate"), c.want, 1e-5);
    }
}

// With no lines ("_Width" 0) the tunnel is "_Color1" everywhere, its alpha times "_Opacity".
TEST(GridTunnel, EveryFixtureRendersAloneOrOverTheLayer) {
    for (const Image& fixture : {SmoothGradient(), CheckerWithAlpha()}) {
        SCOPED_TRACE(std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
        {
            // Transparent: the tunnel alone, straight into the output.
            auto e = MakeLoaded("1_59_0");
            e->SetFPSParameter(Frame(12, 30));
            SetDouble(*e, "_Width", 0);
            e->UpdateEffectParameterAsync(Param("_Color1", ETParamType::Color, orvik::Color(1, 0, 0, 1)));
            SetDouble(*e, "_Opacity", 0.5);
            SetInt(*e, "_BlendMode", -1);
            orvik::gpu::DrawRecorder rec;
            auto out = MakeTarget(fixture.w, fixture.h);
            SetTexture(*e, "_InputTex", MakeTexture(fixture));
            RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, kShader);
            EXPECT_EQ(rec[0].target.id, out.get());
            EXPECT_LE(MaxDifference(ReadBack(*out), Flat(fixture.w, fixture.h, {255, 0, 0, 128})), 1);
        }
        {
            // Normal: the half-transparent red tunnel over the layer, through the blend child.
            auto e = MakeLoaded("1_59_0");
            e->SetFPSParameter(Frame(12, 30));
            SetDouble(*e, "_Width", 0);
            e->UpdateEffectParameterAsync(Param("_Color1", ETParamType::Color, orvik::Color(1, 0, 0, 1)));
            SetDouble(*e, "_Opacity", 0.5);
            orvik::gpu::DrawRecorder rec;
            auto out = MakeTarget(fixture.w, fixture.h);
            SetTexture(*e, "_InputTex", MakeTexture(fixture));
            RenderInto(*e, out);  // no temporary left
            ASSERT_EQ(rec.size(), 2u);
            EXPECT_EQ(rec[0].shader, kShader);
            EXPECT_NE(rec[0].target.id, out.get());  // a temporary (the pool may hand one a few pixels off)
            EXPECT_EQ(rec[1].shader, "ETEffect_2_0_1_normal");
            EXPECT_EQ(rec[1].target.id, out.get());
            EXPECT_EQ(rec[1].Texture("_InputTexTop").id, rec[0].target.id);
            const Image got = ReadBack(*out);
            // Source-over of red at 0.5 onto the layer (straight colours).
            for (int y = 0; y < fixture.h; ++y)
                for (int x = 0; x < fixture.w; ++x) {
                    const double ab = fixture.at(x, y, 3) / 255.0;
                    const double ao = 0.5 + ab * 0.5;
                    std::array<double, 4> want{};
                    for (int c = 0; c < 3; ++c)
                        want[size_t(c)] = (0.5 * (c == 0 ? 255.0 : 0.0) + 0.5 * ab * fixture.at(x, y, c)) / ao;
                    want[3] = ao * 255;
                    EXPECT_LE(PixelError(got, x, y, want), 1.5) << x << "," << y;
                }
        }
    }
}

TEST(GridTunnel, ATransparentTunnelWithoutLinesLeavesTheLayerUnchanged) {
    for (int mode : {0, 11, 22}) {
        SCOPED_TRACE(mode);
        auto e = MakeLoaded("1_59_0");
        e->SetFPSParameter(Frame(3, 30));
        SetDouble(*e, "_Width", 0);  // "_Color1" is transparent by default
        SetInt(*e, "_BlendMode", mode);
        const Image fixture = CheckerWithAlpha();
        EXPECT_LE(MaxDifference(RenderRoot(*e, fixture), fixture), 1);
    }
}

// Points of the grid computed by hand on a 32x32 output, no swirl, no rings moving: p in units of
// half the side, the square tunnel ("_Radius" 0) so d = max |p|, z = 1 / d, the lines around at
// atan(p) / 2pi · "_Amount" · 1 (factor 4 / 4), the rings at z + "_TimeDate".
TEST(GridTunnel, LinesLieOnTheGridOfAnglesAndDepths) {
    auto e = MakeLoaded("1_59_0");
    e->SetFPSParameter(Frame(0, 30));
    SetInt(*e, "_Auto", 0);
    SetDouble(*e, "_Progress", 0.25);
    SetDouble(*e, "_Angle", 0);
    SetDouble(*e, "_Radius", 0);
    SetDouble(*e, "_Amount", 4);  // lines at 0, 90, 180 and 270 degrees
    SetDouble(*e, "_Width", 0.05);
    SetDouble(*e, "_Sharpen", 1);
    SetDouble(*e, "_Brightness", 3);
    SetInt(*e, "_BlendMode", -1);
    const Image out = RenderRoot(*e, Flat(32, 32, {0, 0, 0, 255}));
    // Pixel (28, 16): p = (0.78125, 0.03125): angle 0.0400 rad -> around 0.0255 (within the width),
    // strength 1 - 0.0255 / 0.05 = 0.49, x3 -> full cyan.
    EXPECT_LE(PixelError(out, 28, 16, {0, 255, 255, 255}), 1.0);
    // Pixel (26, 22): p = (0.65625, 0.40625): angle 0.5543 rad -> around 0.353; d = 0.65625,
    // z = 1.5238 -> along 1.7738 (0.226 from a ring): no line, the transparent background.
    EXPECT_LE(PixelError(out, 26, 22, {0, 0, 0, 0}), 1.0);
    // Pixel (24, 25): p = (0.53125, 0.59375): d = 0.59375, z = 1.6842 -> along 1.9342, 0.0658 from
    // the ring at 2 (outside the width 0.05); angle 0.8411 rad -> around 0.5355: no line.
    EXPECT_LE(PixelError(out, 24, 25, {0, 0, 0, 0}), 1.0);
    // Pixel (9, 28): p = (-0.40625, 0.78125): angle 2.0503 -> around 1.3053; d = 0.78125, z = 1.28
    // -> along 1.53: no line. Pixel (4, 4): p = (-0.71875, -0.71875): angle -2.3562 -> around -1.5,
    // midway between lines; z = 1.3913 -> along 1.6413: no line.
    EXPECT_LE(PixelError(out, 9, 28, {0, 0, 0, 0}), 1.0);
    EXPECT_LE(PixelError(out, 4, 4, {0, 0, 0, 0}), 1.0);
    // Pixel (16, 29): p = (0.03125, 0.84375): angle 1.5338 -> around 0.9766 (0.0234 from the line at
    // 90 degrees): strength 0.53 x 3 -> full cyan.
    EXPECT_LE(PixelError(out, 16, 29, {0, 255, 255, 255}), 1.0);
    // Pixel (30, 8): p = (0.90625, -0.46875): angle -0.4772 -> around -0.3038; z = 1.1034 -> along
    // 1.3534: no line. Pixel (21, 21): p = (0.34375, 0.34375): around 0.5, midway; z = 2.9091 ->
    // along 3.1591: no line.
    EXPECT_LE(PixelError(out, 30, 8, {0, 0, 0, 0}), 1.0);
    EXPECT_LE(PixelError(out, 21, 21, {0, 0, 0, 0}), 1.0);
    // Pixel (25, 18): p = (0.59375, 0.15625): angle 0.2573 -> around 0.1638; d = 0.59375, z = 1.6842
    // -> along 1.9342, 0.066 from the ring at 2 (outside the width): transparent.
    EXPECT_LE(PixelError(out, 25, 18, {0, 0, 0, 0}), 1.0);
    // Pixel (23, 16): p = (0.46875, 0.03125): angle 0.066568 -> around 0.042379: strength
    // 1 - 0.042379 / 0.05 = 0.15242, x3 = 0.45727, faded by 2d = 0.9375 -> 0.42869 of cyan over the
    // transparent background; z = 2.1333 -> along 2.3833: no ring.
    const double k = 0.42869 * 255;
    EXPECT_LE(PixelError(out, 23, 16, {0, k, k, k}), 3.0);

    // The rings move with the progress: at 0.3 the ring of pixel (24, 25) is at along 1.9842, 0.0158
    // from 2: strength 0.684 x 3 -> full cyan.
    SetDouble(*e, "_Progress", 0.3);
    const Image moved = RenderRoot(*e, Flat(32, 32, {0, 0, 0, 255}));
    EXPECT_LE(PixelError(moved, 24, 25, {0, 255, 255, 255}), 1.0);
}

}  // namespace
}  // namespace tunnel_2d_test
