// Scatter field 1_60_0: schema, the values the pass receives ("_Style" from number and mode, the
// integrated speed plus phase, the width-to-height ratio), and properties of the field: no
// elements at amount 0, elements covering everything at full amount and size, the palette of
// one or two colours by random or by depth, the fill with the picture's colours, and a visible
// field at the defaults on both fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/support/ETMath.h"
#include "effects/library/cat1_distort/stylise/1_60_scatterField/ETEffect_1_60_0_scatterField.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"

namespace scatter_field_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using distorttest::SetColor;
using Scatter = ET::ETEffect_1_60_0_scatterField;

const char* const kShader = "ETEffect_1_60_0_scatterField";

// The engine's 256 x 256 noise table as a picture (what "ET_Noise256.png" holds), given to the
// effect as the host gives it its picture parameter.
std::shared_ptr<orvik::gpu::Texture2D> NoisePicture() {
    const auto& table = ET::ETMath::ImageData256x256();
    auto t = orvik::gpu::Texture2D::Create(256, 256);
    t->LoadRawTextureData(std::vector<std::uint8_t>(table.begin(), table.end()));
    t->Apply();
    return t;
}

std::shared_ptr<ET::ETEffect> MakeScatter() {
    auto e = MakeLoaded("1_60_0");
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(NoisePicture())));
    return e;
}

TEST(ScatterField, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_60_0",
                   &Scatter::GetEffectDescription,
                   "<1_60_0>[散射场]",
                   20240704,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},
                    {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
                    DoubleSlider("_Amount", "0.3", "数量", 0, 1),
                    DoubleSlider("_Scale", "1", "缩放", 0.1, 50),
                    DoubleSlider("_Size", "0.5", "大小", 0.01, 1),
                    DoubleSlider("_Angle", "0", "角度", -360, 360),
                    {"_Count", ETParamType::Int, "15", "层数", Style::Slider, 1, 20},
                    DoubleSlider("_Fade", "1", "雾", 0, 1),
                    DoubleSlider("_RandomOffset", "0", "位置", 0, 1),
                    DoubleSlider("_RandomSize", "0", "大小", 0, 1),
                    DoubleSlider("_RandomAngle", "0", "角度", 0, 1),
                    DoubleSlider("_Speed", "0", "速度", 0, 10),
                    DoubleSlider("_Phase", "0", "初始值", 0, 10),
                    DoubleSlider("_Seed", "0", "种子", 0, 1000),
                    DoubleSlider("_Fill", "1", "填充颜色", 0, 1),
                    {"_Color1", ETParamType::Color, "RGBA(1, 0, 1, 1)", "颜色1"},
                    {"_Color2", ETParamType::Color, "RGBA(1, 1, 0, 1)", "颜色2"},
                    {"_Color3", ETParamType::Color, "RGBA(0, 1, 1, 1)", "颜色3"},
                    {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0,
                     {{"随机", "0"}, {"深度", "1"}, {"深度+随机", "2"}}},
                    {"_Luma", ETParamType::Int, "0", "固定亮度", Style::Slider, 0, 1},
                    {"_Saturation", ETParamType::Int, "0", "固定饱和度", Style::Slider, 0, 1},
                    {"_Type", ETParamType::Int, "0", "色彩空间", Style::List, 0, 0, {{"RGB", "0"}, {"HSV", "1"}}},
                    {"_Number", ETParamType::Int, "1", "数量", Style::Slider, 1, 3}}});
}

// The one draw of a render at `frame` (30 fps) with the speed keyframes constant at `speed`.
orvik::gpu::RecordedDraw DrawOf(ET::ETEffect& e, const Image& in, std::int64_t frame = 0, double speed = 0,
                                int w = 0, int h = 0) {
    SetFrameWithKeyFrames(e, 30, frame, "_Speed", ConstantKeyFrames(speed, 100));
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, in, w, h);
    EXPECT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, kShader);
    EXPECT_EQ(rec[0].pass, 0);
    return rec[0];
}

TEST(ScatterField, StyleIsTheNumberOfColoursInTheModesGroupOfThree) {
    struct Case {
        int number, mode, style;
    };
    for (const Case& c : std::vector<Case>{{3, 2, 8}, {1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {1, 1, 3}, {3, 1, 5}, {1, 2, 6}, {2, 2, 7}}) {
        SCOPED_TRACE(std::to_string(c.number) + " colours, mode " + std::to_string(c.mode));
        auto e = MakeScatter();
        SetInt(*e, "_Number", c.number);
        SetInt(*e, "_Mode", c.mode);
        EXPECT_EQ(DrawOf(*e, GradientFixture()).Int("_Style"), c.style);
    }
}

TEST(ScatterField, EvolutionIsTheIntegratedSpeedPlusThePhase) {
    struct Case {
        double speed, phase;
        std::int64_t frame;
        double want;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0}, {0.5, 0, 0, 0}, {0.5, 0, 3, 0.05}, {2, 1.25, 45, 4.25}, {0, 9, 7, 9}}) {
        SCOPED_TRACE(c.frame);
        auto e = MakeScatter();
        SetDouble(*e, "_Phase", c.phase);
        EXPECT_NEAR(DrawOf(*e, GradientFixture(), c.frame, c.speed).Float("_Evolution"), c.want, 1e-5);
    }
}

TEST(ScatterField, RatioIsTheOutputsWidthOverHeight) {
    auto e = MakeScatter();
    EXPECT_FLOAT_EQ(DrawOf(*e, GradientFixture(), 0, 0, 30, 12).Float("_RatioWtoH"), 2.5f);
    EXPECT_FLOAT_EQ(DrawOf(*e, GradientFixture(), 0, 0, 12, 48).Float("_RatioWtoH"), 0.25f);
}

// Elements that cover every cell: full amount and size, in place, not turned, no fog.
void FullCover(ET::ETEffect& e) {
    SetDouble(e, "_Amount", 1);
    SetDouble(e, "_Size", 1);
    SetDouble(e, "_Fade", 0);
}

TEST(ScatterField, AmountZeroLeavesThePicture) {
    for (const Image& in : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        auto e = MakeScatter();
        SetDouble(*e, "_Amount", 0);
        SetDouble(*e, "_RandomOffset", 0.7);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

// One colour over full cover: the colour everywhere, opaque; with fill 0 the elements carry the
// picture's own colours, so an opaque picture comes back unchanged.
TEST(ScatterField, FullCoverShowsTheColourOrWithoutFillThePicture) {
    for (const Image& in : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        SCOPED_TRACE(in.w);
        auto e = MakeScatter();
        FullCover(*e);
        SetColor(*e, "_Color1", orvik::Color(0.2f, 0.4f, 0.8f, 1));
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), Flat(in.w, in.h, {51, 102, 204, 255})), 3);

        auto f = MakeScatter();
        FullCover(*f);
        SetDouble(*f, "_Fill", 0);
        const Image got = RenderRoot(*f, in);
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                for (int k = 0; k < 3; ++k) ASSERT_NEAR(got.at(x, y, k), in.at(x, y, k), 3) << x << ", " << y;
                ASSERT_GE(got.at(x, y, 3), 252) << x << ", " << y;
            }
    }
}

// Two colours by random: every element colour lies between red and blue, and both ends show.
// By depth: the nearest layer (depth 1 / 15 at evolution 0) covers everything in
// mix(red, blue, 1 / 15) = (238, 0, 17) away from its cell seams; with the luma fixed to red's value (1) that becomes
// (255, 0, 18.2).
TEST(ScatterField, PaletteByRandomOrByDepth) {
    const Image in = distorttest::Smooth64x48();
    {
        auto e = MakeScatter();
        FullCover(*e);
        SetInt(*e, "_Number", 2);
        SetColor(*e, "_Color1", orvik::Color(1, 0, 0, 1));
        SetColor(*e, "_Color2", orvik::Color(0, 0, 1, 1));
        const Image got = RenderRoot(*e, in);
        int minRed = 255, maxRed = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                ASSERT_LE(got.at(x, y, 1), 3) << x << ", " << y;
                ASSERT_NEAR(got.at(x, y, 0) + got.at(x, y, 2), 255, 4) << x << ", " << y;
                minRed = std::min<int>(minRed, got.at(x, y, 0));
                maxRed = std::max<int>(maxRed, got.at(x, y, 0));
            }
        EXPECT_GT(maxRed - minRed, 120);
    }
    for (int luma : {0, 1}) {
        SCOPED_TRACE(luma);
        auto e = MakeScatter();
        FullCover(*e);
        SetInt(*e, "_Number", 2);
        SetInt(*e, "_Mode", 1);
        SetInt(*e, "_Luma", luma);
        SetColor(*e, "_Color1", orvik::Color(1, 0, 0, 1));
        SetColor(*e, "_Color2", orvik::Color(0, 0, 1, 1));
        const std::array<int, 4> want = luma ? std::array<int, 4>{255, 0, 18, 255} : std::array<int, 4>{238, 0, 17, 255};
        const Image got = RenderRoot(*e, in);
        // On the nearest layer's anti-aliased cell seams the next layer, 1 / 15 further along the
        // palette (17 levels), shows through by at most half.
        EXPECT_LE(MaxDifference(got, Flat(in.w, in.h, want)), 11);
        int exact = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                int d = 0;
                for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(got.at(x, y, k)) - want[size_t(k)]));
                exact += d <= 2;
            }
        EXPECT_GT(exact, in.w * in.h * 3 / 4);
    }
}

// At the defaults a fifth or more of the picture shows magenta elements (the default first
// colour), nearer ones stronger; the rest keeps the picture.
TEST(ScatterField, DefaultsScatterVisibleElementsOverBothFixtures) {
    for (const Image& in : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        SCOPED_TRACE(in.w);
        auto e = MakeScatter();
        const Image got = RenderRoot(*e, in);
        int changed = 0, unchanged = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                int d = 0;
                for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(got.at(x, y, k)) - int(in.at(x, y, k))));
                changed += d > 20;
                unchanged += d <= 1;
                // Magenta over the picture: green never rises.
                ASSERT_LE(got.at(x, y, 1), in.at(x, y, 1) + 1) << x << ", " << y;
            }
        EXPECT_GT(changed, in.w * in.h / 5);
        EXPECT_GT(unchanged, in.w * in.h / 20);
    }
}

}  // namespace
}  // namespace scatter_field_test
