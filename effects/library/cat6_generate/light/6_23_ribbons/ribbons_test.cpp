// Ribbons 6_23_0: schema, the picture and its phase ("_Phase"), the keyframed speed, the default
// normal blend over the input against 999 showing the ribbon alone in one pass, and the ribbon's
// band, punch-out and tint computed by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat6_generate/light/6_23_ribbons/ETEffect_6_23_0.h"
#include "effects/library/cat6_generate/testing/LightGeneratorTestSupport.h"
#include "support/EffectParamSetters.h"

namespace ribbons_test {
namespace {

using namespace cat6light;
using ET::ETParamType;

TEST(Ribbons, KeyHasItsSchemaDescriptionAndVersion) {
    // The mode list holds both the normal blend, which is the default, and 999 for the lone
    // ribbon, but no screen mode.
    ExpectKeySpec({"6_23_0", &ET::ETEffect_6_23_0_MX缎带::GetEffectDescription, "<6_23_0>[MX][缎带]", 20240823,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       DoubleSlider("_Amplitude", "0.2", "大小", 0, 1),
                       DoubleSlider("_Frequency", "3", "频率", 0.1, 20),
                       DoubleSlider("_Width", "3", "宽度", 0, 5),
                       DoubleSlider("_Offset", "0", "偏移", -1, 1),
                       ColorRow("_Color", "RGBA(1, 1, 1, 1)", "颜色"),
                       IntSlider("_Punchout", "0", "冲出", 0, 1),
                       DoubleSlider("_Smooth", "0.01", "平滑化", 0, 1),
                       ColorRow("_TintColor", "RGBA(1, 1, 1, 1)", "着色"),
                       DoubleSlider("_Tint", "0", "淡色", 0, 1),
                       DoubleSlider("_Angle", "0", "角度", -360, 360),
                       DoubleSlider("_Speed", "1", "速度", 0, 50),
                       DoubleSlider("_CamProgress", "0", "初始值", 0, 50),
                       ModeList("0", {{"正常", "0"}, {"透明", "999"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"},
                                      {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}}),
                   }});
}

TEST(Ribbons, RendersOnTwoFixturesAndRepeatsForAnEqualPhase) { ExpectRendersAndRepeatsByPhase("6_23_0", {}, "_CamProgress"); }

TEST(Ribbons, PhaseIsTheKeyframedSpeedSummedBeforeTheFramePlusTheInitialValue) {
    // The property name is the point of difference from the neighbouring effects: without the
    // override of WriteFramePhase the sum would not arrive under "_Phase".
    ExpectKeyframedSpeedPhase("6_23_0", {}, "_Phase", 0.0);
}

TEST(Ribbons, DefaultBlendsNormallyOverTheInputThrough2_0_1) {
    const Image input = GradientFixture();
    auto e = MakeGenerator("6_23_0", input, {});
    auto out = MakeTarget(16, 16);
    const auto draws = DrawsOfRender(*e, out);
    // Two draws suffice because the ribbon carries its own alpha, so no unmultiply pass stands
    // between it and the blend.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].shader, e->ShaderName());
    // The ribbon goes to a temporary of the output's size, as the blend reads it as the top layer
    // while writing the output.
    EXPECT_NE(draws[0].target.id, out.get());
    EXPECT_EQ(draws[0].target.width, 16);
    EXPECT_EQ(draws[1].shader, "ETEffect_2_0_1_normal");
    EXPECT_EQ(draws[1].Texture("_InputTexTop").id, draws[0].target.id);
    EXPECT_EQ(draws[1].target.id, out.get());
    EXPECT_FLOAT_EQ(draws[1].Float("_Opacity"), 1.0f);

    auto alone = MakeGenerator("6_23_0", input, {});
    SetInt(*alone, "_BlendMode", 999);
    const Image ribbon = Frame(*alone, 16, 16);
    auto blended = MakeGenerator("6_23_0", input, {});
    // No mode is set on the blended effect, so this also proves that the default value 0 takes the
    // normal blend. The lone ribbon serves as the source layer for the result computed by hand.
    ExpectSourceOver(RenderRoot(*blended, input), ribbon, input);
}

TEST(Ribbons, TransparentChoiceShowsTheRibbonAloneInOnePass) {
    auto e = MakeGenerator("6_23_0", GradientFixture(), {});
    SetInt(*e, "_BlendMode", 999);
    auto out = MakeTarget(16, 16);
    const auto draws = DrawsOfRender(*e, out);
    // No later pass reads the ribbon, so it can be drawn straight into the output without a
    // temporary.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].shader, e->ShaderName());
    EXPECT_EQ(draws[0].pass, 0);
    EXPECT_EQ(draws[0].target.id, out.get());
}

// A flat ribbon (no amplitude, frequency 0.1 so the twist cos(0.05 x) stays near 1) of width 5 has
// the half width 0.02 · 5 = 0.1 of the height about y = _Offset: on a 32-row target the rows whose
// centres (j + 0.5) / 32 − 0.5 − offset lie within 0.1 are covered, the others empty.
TEST(Ribbons, FlatRibbonCoversTheRowsWithinItsHalfWidthAndPunchOutInvertsThem) {
    struct Case {
        double offset;
        int first, last;
    };
    // For offset 0, row 13 has its centre at 13.5 / 32 − 0.5 ≈ −0.078, within 0.1, while row 12
    // lies at about −0.109 and stays empty; row 18 is the mirror of row 13. An offset of ±0.25
    // shifts the span by 0.25 · 32 = 8 rows, giving 21 to 26 and 5 to 10.
    const Case cases[] = {{0.0, 13, 18}, {0.25, 21, 26}, {-0.25, 5, 10}};
    for (const Case& c : cases) {
        for (int punch = 0; punch <= 1; ++punch) {
            SCOPED_TRACE("offset " + std::to_string(c.offset) + " punch-out " + std::to_string(punch));
            auto e = MakeGenerator("6_23_0", GradientFixture(), {});
            // Over the input the alpha would also contain that of the layer. Alone, channel 3 is
            // the coverage of the ribbon itself, which the loop compares.
            SetInt(*e, "_BlendMode", 999);
            SetDouble(*e, "_Amplitude", 0.0);
            SetDouble(*e, "_Frequency", 0.1);
            SetDouble(*e, "_Width", 5.0);
            // Without smoothing the edge is hard, so each pixel is either 0 or 255 and can be
            // compared exactly.
            SetDouble(*e, "_Smooth", 0.0);
            SetDouble(*e, "_Offset", c.offset);
            SetInt(*e, "_Punchout", punch);
            const Image img = Frame(*e, 32, 32);
            for (int y = 0; y < 32; ++y) {
                const bool inside = y >= c.first && y <= c.last;
                // The inequality acts as an exclusive or: a row inside the ribbon is full without
                // punch-out and empty with it, and a row outside is the reverse.
                const int want = (inside != (punch == 1)) ? 255 : 0;
                for (int x = 0; x < 32; ++x) EXPECT_EQ(img.at(x, y, 3), want) << x << "," << y;
            }
        }
    }
}

TEST(Ribbons, TintMovesTheColourTowardsColourTimesTint) {
    auto e = MakeGenerator("6_23_0", GradientFixture(), {});
    SetInt(*e, "_BlendMode", 999);
    SetColor(*e, "_TintColor", {1, 0, 0, 1});
    // At full tint the result is colour times tint: white (1, 1, 1) times red (1, 0, 0) leaves red
    // alone, with exact zeros in green and blue.
    SetDouble(*e, "_Tint", 1.0);
    const Image red = Frame(*e, 32, 32);
    EXPECT_GT(red.Sum(0), 0);
    EXPECT_EQ(red.Sum(1), 0);
    EXPECT_EQ(red.Sum(2), 0);
    // The tint colour is still red from above. At amount 0 it must have no effect, so the three
    // channels are equal again at each pixel.
    SetDouble(*e, "_Tint", 0.0);
    const Image white = Frame(*e, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(white.at(x, y, 0), white.at(x, y, 1));
            EXPECT_EQ(white.at(x, y, 0), white.at(x, y, 2));
        }
    // Equal channels would also hold for an empty frame, so some light is required as well.
    EXPECT_GT(white.Sum(1), 0);
}

}  // namespace
}  // namespace ribbons_test
