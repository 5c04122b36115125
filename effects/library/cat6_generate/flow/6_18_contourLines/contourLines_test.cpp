// Fractal contour lines 6_18_0: schema, "_TimeDate" from the integrated speed alone with
// "_Progress" passed on unchanged, the blend of pass 0 over the layer (its temporary, the mode's
// blend, the input at the bottom), and the picture (colours, opacity, moving with the phase).
#include <gtest/gtest.h>

#include <string>

#include "effects/library/cat6_generate/flow/6_18_contourLines/ETEffect_6_18_0.h"
#include "effects/library/cat6_generate/testing/FlowGeneratorTestSupport.h"

namespace contour_lines_test {
namespace {

using namespace cat6flow;
using ET::ETParamType;

TEST(ContourLines, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ParamSpec blendMode{"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List};
    blendMode.items = {{"正常", "0"},  {"相加", "20"}, {"滤色", "22"}, {"叠加", "30"},    {"正片叠底", "11"},
                       {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}};
    ExpectKeySpec({"6_18_0",
                   &ET::ETEffect_6_18_0_MX分形等值线::GetEffectDescription,
                   "<6_18_0>[MX][分形等值线]",
                   20240722,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       DoubleSlider("_Progress", "1", "初始值", -100, 100),
                       DoubleSlider("_Speed", "1", "速度", 0, 100),
                       DoubleSlider("_Scale", "0.5", "缩放", 0.1, 50),
                       DoubleSlider("_Angle", "0", "角度", -3600, 3600),
                       {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移", Style::Position},
                       {"_Strength", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸 0.01-10", Style::Position},
                       DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                       DoubleSlider("_Hardness", "1", "亮度", 1, 3),
                       {"_Gradmap", ETParamType::Int, "1", "自定义颜色", Style::Slider, 0, 1},
                       {"_Color1", ETParamType::Color, "RGBA(0, 0, 0, 0)", "背景色"},
                       {"_Color2", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                       DoubleSlider("_Size", "0.11", "羽化", 0.1001, 1),
                       blendMode,
                   }});
}

// "_TimeDate" is the travelled distance alone, whatever "_Progress" is; "_Progress" reaches the
// shader as it was set.
TEST(ContourLines, TimeDateIsTheTravelledDistanceAloneAndProgressPassesUnchanged) {
    auto e = MakeLoaded("6_18_0");
    SetDouble(*e, "_Progress", -12.5);
    const KeyFrames speed = RunStopRun();
    for (const PhaseCase& c : RunStopRunPhases()) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        SetClipFrame(*e, 10, c.frame, 20, speed);
        const auto own = OwnDraws(*e);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_NEAR(own[0].Float("_TimeDate"), c.travelled, 1e-5);
        EXPECT_FLOAT_EQ(own[0].Float("_Progress"), -12.5f);
    }
}

TEST(ContourLines, ZeroSpeedWritesTimeDateZeroOnEveryFrame) {
    auto e = MakeLoaded("6_18_0");
    SetDouble(*e, "_Speed", 0.0);
    SetDouble(*e, "_Progress", 42.0);
    for (std::int64_t frame : {0, 1, 7, 29, 3}) {
        SetClipFrame(*e, 30, frame, 30, ConstantKeyFrames(0.0, 30));
        const auto own = OwnDraws(*e);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].Float("_TimeDate"), 0.0f) << "frame " << frame;
        EXPECT_FLOAT_EQ(own[0].Float("_Progress"), 42.0f);
    }
}

// Pass 0 into an output-sized temporary, then the blend of the chosen mode with the temporary on
// top and the input at the bottom into the output; the temporary goes back to the pool.
TEST(ContourLines, PassZeroIsBlendedOverTheInputWithTheChosenMode) {
    struct Case {
        int mode;
        const char* blendShader;
    };
    for (const Case& c : {Case{22, "ETEffect_2_22_0_blendScreen"}, Case{0, "ETEffect_2_0_1_normal"},
                          Case{11, "ETEffect_2_11_0_blendMultiply"}}) {
        SCOPED_TRACE(c.mode);
        auto e = MakeLoaded("6_18_0");
        SetInt(*e, "_BlendMode", c.mode);
        SetClipFrame(*e, 30, 3, 30, ConstantKeyFrames(1.0, 30));
        ExpectPassZeroBlendedOverTheInput(*e, 20, 10, c.blendShader);
    }
}

TEST(ContourLines, DrawsAPictureThatMovesWithThePhaseAndRepeats) {
    ExpectDrawsAPicture("6_18_0");
    ExpectChangesWithThePhaseAndRepeats("6_18_0", "_Progress", 1.0);
}

// Normal blend: at opacity 0 the layer shows unchanged; with opaque custom colours the lines
// cover it, every pixel between the background (red) and the line colour (blue) with both present;
// without custom colours the background is transparent, so pixels between the lines keep the layer.
TEST(ContourLines, CustomColoursOpacityAndTheTransparentBackground) {
    const Image input = MakeImage(40, 40, [](int x, int y) { return std::array<int, 4>{40, 200, 90 + x + y, 255}; });
    auto e = MakeLoaded("6_18_0");
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(1.0, 30));
    SetDouble(*e, "_Alpha", 0.0);
    EXPECT_LE(MaxDifference(RenderOn(*e, input), input), 1);

    SetDouble(*e, "_Alpha", 1.0);
    SetColorParam(*e, "_Color1", orvik::Color(1, 0, 0, 1));
    SetColorParam(*e, "_Color2", orvik::Color(0, 0, 1, 1));
    const Image covered = RenderOn(*e, input);
    int minBlue = 255, maxBlue = 0;
    for (int y = 0; y < covered.h; ++y)
        for (int x = 0; x < covered.w; ++x) {
            ASSERT_NEAR(covered.at(x, y, 0) + covered.at(x, y, 2), 255, 2) << x << "," << y;
            ASSERT_LE(covered.at(x, y, 1), 1);
            minBlue = std::min(minBlue, static_cast<int>(covered.at(x, y, 2)));
            maxBlue = std::max(maxBlue, static_cast<int>(covered.at(x, y, 2)));
        }
    EXPECT_LT(minBlue, 10);
    EXPECT_GT(maxBlue, 245);

    SetInt(*e, "_Gradmap", 0);
    const Image hued = RenderOn(*e, input);
    int kept = 0, changed = 0;
    for (int y = 0; y < hued.h; ++y)
        for (int x = 0; x < hued.w; ++x) {
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(hued.at(x, y, c) - input.at(x, y, c)) <= 1;
            (same ? kept : changed) += 1;
        }
    EXPECT_GT(kept, 100);
    EXPECT_GT(changed, 30);
}

}  // namespace
}  // namespace contour_lines_test
