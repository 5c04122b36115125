// Light bands 6_22_0: schema, the picture and its phase, the keyframed speed, and the unmultiplied
// path: alone (999) transparent where the picture is black, with a blend the output drawn first,
// unmultiplied into the temporary and replaced by the blend over the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/library/cat6_generate/light/6_22_lightBands/ETEffect_6_22_0.h"
#include "effects/library/cat6_generate/testing/LightGeneratorTestSupport.h"
#include "support/EffectParamSetters.h"

namespace light_bands_test {
namespace {

using namespace cat6light;
using ET::ETParamType;

TEST(LightBands, KeyHasItsSchemaDescriptionAndVersion) {
    // Repeats the declaration in the form the schema reads back, so a change to a parameter must
    // be made in both places. The colour text "1,1,1,1" returns as "RGBA(1, 1, 1, 1)" and a vector
    // in round brackets, while the texture input has no value yet and reads "null".
    ExpectKeySpec({"6_22_0", &ET::ETEffect_6_22_0_MX光带::GetEffectDescription, "<6_22_0>[MX][光带]", 20240822,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       ColorRow("_Color", "RGBA(1, 1, 1, 1)", "关键颜色"),
                       IntSlider("_Amount", "5", "数量", 1, 30),
                       DoubleSlider("_ProgressB", "50", "演化", 0, 1000),
                       DoubleSlider("_Scale", "0.5", "缩放", 0.1, 50),
                       DoubleSlider("_Luminance", "2", "亮度", 0.5, 5),
                       VectorRow("_Position", "(0, 0, 0, 0)", "偏移", true),
                       VectorRow("_Stretch", "(1, 1, 0, 0)", "拉伸", true),
                       DoubleSlider("_Angle", "0", "角度", -360, 360),
                       DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                       DoubleSlider("_Hue", "0", "色相转移", 0, 720),
                       DoubleSlider("_RandomLevel", "0", "随机", 0, 10),
                       DoubleSlider("_Seed", "0", "种子", 0, 50),
                       DoubleSlider("_Speed", "1", "速度", 0, 50),
                       DoubleSlider("_CamProgress", "0", "初始值", 0, 50),
                       ModeList("999", TransparentModeItems()),
                   }});
}

TEST(LightBands, OffsetAndStretchPairTheirXAndYWithRowsZeroAndOne) {
    const auto schema = ET::ETEffect_6_22_0_MX光带::GetParameters();
    // A fatal check, because the fixed indices below are only valid when the list has its full
    // length. A row inserted before the offset moves both indices.
    ASSERT_EQ(schema.size(), 16u);
    for (size_t row : {size_t{6}, size_t{7}}) {
        SCOPED_TRACE(schema[row]->paramKey);
        // Stops before the style pointer is followed in the two checks below.
        ASSERT_TRUE(schema[row]->paramStyle);
        EXPECT_EQ(schema[row]->paramStyle->position_X_index, 0);
        EXPECT_EQ(schema[row]->paramStyle->position_Y_index, 1);
    }
}

TEST(LightBands, RendersOnTwoFixturesAndRepeatsForAnEqualPhase) { ExpectRendersAndRepeatsByPhase("6_22_0", {}, "_CamProgress"); }

TEST(LightBands, PhaseIsTheKeyframedSpeedSummedBeforeTheFramePlusTheInitialValue) {
    // "_ProgressA" is not a row of the parameter list: it is derived for the frame from "_Speed"
    // and "_CamProgress", and so has to be checked separately from the schema.
    ExpectKeyframedSpeedPhase("6_22_0", {}, "_ProgressA", 0.0);
}

TEST(LightBands, AloneTheBandsAreUnmultipliedFromATemporary) {
    const Image input = GradientFixture();
    auto e = MakeGenerator("6_22_0", input, {});
    // The sides differ, so a temporary made with width and height swapped would be noticed.
    auto out = MakeTarget(24, 20);
    const auto draws = DrawsOfRender(*e, out);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].shader, e->ShaderName());
    EXPECT_EQ(draws[0].pass, 0);
    // The bands can't go straight to the output here: the unmultiply pass reads them as a texture
    // while it writes the output, and a pass must not sample its own target.
    EXPECT_NE(draws[0].target.id, out.get());
    EXPECT_EQ(draws[0].target.width, 24);
    EXPECT_EQ(draws[0].target.height, 20);
    EXPECT_EQ(draws[1].shader, "ETEffect_2_3_0_unMult");
    EXPECT_EQ(draws[1].Texture("_InputTex").id, draws[0].target.id);
    EXPECT_EQ(draws[1].target.id, out.get());
}

TEST(LightBands, WithABlendTheOutputIsDrawnUnmultipliedIntoTheTemporaryAndReplacedByTheBlend) {
    const Image input = GradientFixture();
    auto e = MakeGenerator("6_22_0", input, {});
    // With any blend the roles swap compared with the lone picture. The output serves as scratch
    // space for the raw bands, the temporary receives the unmultiplied ones, and the last pass
    // overwrites the output, so one temporary is enough.
    SetInt(*e, "_BlendMode", 22);
    auto out = MakeTarget(16, 16);
    const auto draws = DrawsOfRender(*e, out);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].shader, e->ShaderName());
    EXPECT_EQ(draws[0].target.id, out.get());
    EXPECT_EQ(draws[1].shader, "ETEffect_2_3_0_unMult");
    EXPECT_EQ(draws[1].Texture("_InputTex").id, out.get());
    EXPECT_NE(draws[1].target.id, out.get());
    EXPECT_EQ(draws[2].shader, "ETEffect_2_22_0_blendScreen");
    EXPECT_EQ(draws[2].Texture("_InputTexTop").id, draws[1].target.id);
    // The bottom layer has to be another texture than the output, which is the target of this draw
    // and by now holds raw bands instead of the layer.
    EXPECT_NE(draws[2].Texture("_InputTexBottom").id, out.get());
    EXPECT_EQ(draws[2].target.id, out.get());
    EXPECT_FLOAT_EQ(draws[2].Float("_Opacity"), 1.0f);
}

// Alone, a pixel keeps the coverage m = its brightest channel and the colour / m, black becoming
// transparent; a normal blend of it over opaque black gives back the picture (colour × coverage).
TEST(LightBands, AloneTransparentWhereThePictureIsBlackAndTheNormalBlendHoldsThePicture) {
    const Image black = Flat(48, 48, {0, 0, 0, 255});
    auto alone = MakeGenerator("6_22_0", black, {});
    SetInt(*alone, "_Amount", 1);
    const Image u = Frame(*alone, 48, 48);
    auto blended = MakeGenerator("6_22_0", black, {});
    // Both effects need the same band count and the same phase, since their frames are compared
    // pixel by pixel.
    SetInt(*blended, "_Amount", 1);
    SetInt(*blended, "_BlendMode", 0);
    const Image p = RenderRoot(*blended, black, 48, 48);
    int transparent = 0, covered = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // For a picture pixel (100, 50, 0) the coverage m is 100 and the lone frame holds
            // about (255, 128, 0, 100). Multiplying back gives 128 · 100 / 255 ≈ 50, the picture's
            // green again.
            const int m = std::max({p.at(x, y, 0), p.at(x, y, 1), p.at(x, y, 2)});
            EXPECT_EQ(p.at(x, y, 3), 255);
            EXPECT_NEAR(u.at(x, y, 3), m, 2);
            // Black needs exact zeros in all four channels, so no colour is left behind under a
            // zero alpha and no division by m = 0 shows in the result.
            if (m == 0) {
                ++transparent;
                for (int c = 0; c < 4; ++c) EXPECT_EQ(u.at(x, y, c), 0);
            }
            // Dividing by a small coverage magnifies 8-bit rounding. At 32 an error of half a step
            // moves the strongest channel by about 255 · 0.5 / 32 ≈ 4, which the bound of 250
            // still admits; at lower coverage the error would exceed it.
            if (u.at(x, y, 3) >= 32) {
                ++covered;
                EXPECT_GE(std::max({u.at(x, y, 0), u.at(x, y, 1), u.at(x, y, 2)}), 250);
                for (int c = 0; c < 3; ++c) EXPECT_NEAR(u.at(x, y, c) * u.at(x, y, 3) / 255.0, p.at(x, y, c), 3);
            }
        }
    // The two counts keep the loop from passing on an empty or a fully lit frame, where one of its
    // branches would never run. More than 192 of the 2304 pixels must be empty and more than 48
    // clearly covered.
    EXPECT_GT(transparent, 48 * 4);
    EXPECT_GT(covered, 48);
}

TEST(LightBands, NormalBlendIsTheUnmultipliedBandsOverTheInput) {
    const Image input = GradientFixture();
    auto alone = MakeGenerator("6_22_0", input, {});
    // The mode is left at its default 999, so this is the source layer by itself, with its own
    // alpha, ready to be laid over the input by hand.
    const Image u = Frame(*alone, 16, 16);
    auto blended = MakeGenerator("6_22_0", input, {});
    SetInt(*blended, "_BlendMode", 0);
    const Image got = RenderRoot(*blended, input);
    ExpectSourceOver(got, u, input);
}

TEST(LightBands, NoOpacityLeavesNothingAlone) {
    auto e = MakeGenerator("6_22_0", GradientFixture(), {});
    SetDouble(*e, "_Alpha", 0.0);
    // Colour must vanish together with alpha, so the whole frame is zero and not merely invisible.
    EXPECT_TRUE(AllTransparentBlack(Frame(*e, 16, 16)));
}

TEST(LightBands, KeyColourAndHueTurnColourTheBands) {
    auto e = MakeGenerator("6_22_0", GradientFixture(), {});
    // A pure primary makes exact zeros possible: green and blue stay 0 through the unmultiply,
    // because 0 divided by the coverage is still 0.
    SetColor(*e, "_Color", {1, 0, 0, 1});
    const Image red = Frame(*e, 32, 32);
    EXPECT_GT(red.Sum(0), 0);
    EXPECT_EQ(red.Sum(1), 0);
    EXPECT_EQ(red.Sum(2), 0);
    // One band takes the whole hue turn: 120 degrees turn red into green, 240 into blue.
    SetInt(*e, "_Amount", 1);
    // The effect keeps its parameters between frames, so the key colour is still pure red here and
    // in the next step, and only the hue changes.
    SetDouble(*e, "_Hue", 120.0);
    const Image green = Frame(*e, 32, 32);
    EXPECT_EQ(green.Sum(0), 0);
    EXPECT_GT(green.Sum(1), 0);
    EXPECT_EQ(green.Sum(2), 0);
    SetDouble(*e, "_Hue", 240.0);
    const Image blue = Frame(*e, 32, 32);
    EXPECT_EQ(blue.Sum(0), 0);
    EXPECT_EQ(blue.Sum(1), 0);
    EXPECT_GT(blue.Sum(2), 0);
}

}  // namespace
}  // namespace light_bands_test
