// Curved lines 6_24_0: schema, the picture and its phase, the keyframed speed, the blend over the
// input on every path, no transparent choice (999 fails with the registry's error), and no lines
// leaving the input as it is.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat6_generate/light/6_24_curvedLines/ETEffect_6_24_0.h"
#include "effects/library/cat6_generate/testing/LightGeneratorTestSupport.h"
#include "support/EffectParamSetters.h"

namespace curved_lines_test {
namespace {

using namespace cat6light;
using ET::ETParamType;

TEST(CurvedLines, KeyHasItsSchemaDescriptionAndVersion) {
    // The mode list starts with normal and offers neither 999 nor the screen mode 22, in contrast
    // to the light bands.
    ExpectKeySpec({"6_24_0", &ET::ETEffect_6_24_0_MX弯曲线条::GetEffectDescription, "<6_24_0>[MX][弯曲线条]", 20240823,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       ColorRow("_Color1", "RGBA(1, 1, 1, 1)", "颜色"),
                       IntSlider("_Amount", "10", "数量", 0, 30),
                       VectorRow("_Position", "(0, 0, 0, 0)", "偏移"),
                       DoubleSlider("_Scale", "0.1", "缩放", 0.1, 5),
                       DoubleSlider("_Brightness", "1", "亮度", 1, 3),
                       DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                       DoubleSlider("_Angle", "0", "角度", -360, 360),
                       ModeList("0", {{"正常", "0"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"},
                                      {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}}),
                       DoubleSlider("_Speed", "1", "速度", 0, 50),
                       DoubleSlider("_CamProgress", "0", "初始值", 0, 50),
                   }});
}

TEST(CurvedLines, RendersOnTwoFixturesAndRepeatsForAnEqualPhase) {
    ExpectRendersAndRepeatsByPhase("6_24_0", {}, "_CamProgress");
}

TEST(CurvedLines, PhaseIsTheKeyframedSpeedSummedBeforeTheFramePlusTheInitialValue) {
    ExpectKeyframedSpeedPhase("6_24_0", {}, "_ProgressA", 0.0);
}

TEST(CurvedLines, BlendsOwnPassFromATemporaryOverTheInputByTheMode) {
    struct Case {
        int mode;
        const char* blend;
    };
    // Mode 22 is not offered in this effect's list, yet it renders: the list limits the choice
    // shown, while the blend is looked up by number among the registered effects.
    for (const Case& c : {Case{0, "ETEffect_2_0_1_normal"}, Case{22, "ETEffect_2_22_0_blendScreen"}}) {
        SCOPED_TRACE(c.mode);
        auto e = MakeGenerator("6_24_0", GradientFixture(), {});
        SetInt(*e, "_BlendMode", c.mode);
        auto out = MakeTarget(16, 12);
        const auto draws = DrawsOfRender(*e, out);
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].shader, e->ShaderName());
        // The lines need a target of their own, since the blend samples them while it writes the
        // output.
        EXPECT_NE(draws[0].target.id, out.get());
        EXPECT_EQ(draws[0].target.width, 16);
        EXPECT_EQ(draws[0].target.height, 12);
        EXPECT_EQ(draws[1].shader, c.blend);
        EXPECT_EQ(draws[1].Texture("_InputTexTop").id, draws[0].target.id);
        EXPECT_EQ(draws[1].target.id, out.get());
    }
}

TEST(CurvedLines, TransparentValueFailsWithTheRegistrysErrorAndHoldsNoTemporary) {
    auto e = MakeGenerator("6_24_0", GradientFixture(), {});
    SetInt(*e, "_BlendMode", 999);
    auto out = MakeTarget(8, 8);
    std::string message;
    try {
        // The wait belongs inside the try block, so an error raised either on starting the render
        // or on finishing it is caught. If nothing is thrown, the message stays empty and the
        // comparison below fails.
        AwaitRender(e->Render(nullptr, out));
    } catch (const std::exception& ex) {
        message = ex.what();
    }
    // The text is compared whole, including the key: mode 999 is looked up as "2_-1_0", which no
    // effect is registered under.
    EXPECT_EQ(message, "没得这种效果 key=2_-1_0");
    // A failed render must not keep a temporary, or each further attempt would hold on to another
    // one.
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

TEST(CurvedLines, NoLinesOrNoOpacityLeaveTheInput) {
    const Image input = GradientFixture();
    for (const char* which : {"_Amount", "_Alpha"}) {
        SCOPED_TRACE(which);
        // A new effect for each case keeps the zero of one parameter from hiding a failure of the
        // other.
        auto e = MakeGenerator("6_24_0", input, {});
        if (std::string(which) == "_Amount") SetInt(*e, "_Amount", 0);
        else SetDouble(*e, "_Alpha", 0.0);
        // The input still passes through the normal blend under an empty top layer, so it is
        // redrawn instead of copied, and one step of rounding is allowed.
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), input), 1);
    }
}

TEST(CurvedLines, LinesTakeTheirColour) {
    // Over opaque black the normal blend adds nothing from below, so any red or green in the sums
    // could only come from the lines. Blue must be above zero, or an empty frame would pass.
    const Image black = Flat(32, 32, {0, 0, 0, 255});
    auto e = MakeGenerator("6_24_0", black, {});
    SetColor(*e, "_Color1", {0, 0, 1, 1});
    const Image got = RenderRoot(*e, black);
    EXPECT_EQ(got.Sum(0), 0);
    EXPECT_EQ(got.Sum(1), 0);
    EXPECT_GT(got.Sum(2), 0);
}

}  // namespace
}  // namespace curved_lines_test
